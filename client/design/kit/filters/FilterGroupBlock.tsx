import type { CSSProperties } from 'react';
import { useTheme } from '../../theme/ThemeProvider';
import type { FilterGroup } from './filterModel';
import { FilterTokenChip } from './FilterTokenChip';

/** A group's label (when it has one) over its tokens in a wrapping row. */
export function FilterGroupBlock({ group, labelStyle, labelGap, rowGap }: { group: FilterGroup; labelStyle: CSSProperties; labelGap: number; rowGap: number }) {
  const theme = useTheme();
  return (
    <div data-filter-group={group.id}>
      {group.label && (
        <div style={{ marginBottom: labelGap, fontFamily: theme.fonts.base, ...theme.emboss(), ...labelStyle }}>{group.label}</div>
      )}
      {/* The chips sink 3 when active: leave that room under each line. */}
      <div style={{ display: 'flex', flexWrap: 'wrap', columnGap: 8, rowGap }}>
        {group.tokens.map((token) => (
          <FilterTokenChip key={token.id} token={token} />
        ))}
      </div>
    </div>
  );
}
