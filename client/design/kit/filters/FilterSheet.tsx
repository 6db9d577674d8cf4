import { useState } from 'react';
import { useTheme } from '../../theme/ThemeProvider';
import { useWindowSize } from '../../theme/useWindowSize';
import { typography } from '../../theme/tokens';
import { AppBottomSheet } from '../AppBottomSheet';
import { EngravedLine } from '../EngravedShapes';
import { SheetTitle } from '../SheetTitle';
import { hasActiveFilters, type FilterGroup } from './filterModel';
import { FilterGroupBlock } from './FilterGroupBlock';

export interface FilterSheetProps {
  visible: boolean;
  onClose: () => void;
  groups: readonly FilterGroup[];
  onReset: () => void;
  title: string;
  resetLabel: string;
  doneLabel: string;
  bottomInset?: number;
}

const SINK = 4;

function SheetButton({ label, filled, enabled, onPress }: { label: string; filled: boolean; enabled: boolean; onPress: () => void }) {
  const theme = useTheme();
  const [pressed, setPressed] = useState(false);
  const sunk = pressed || !enabled;
  return (
    <button
      type="button"
      disabled={!enabled}
      onClick={onPress}
      onPointerDown={() => setPressed(true)}
      onPointerUp={() => setPressed(false)}
      onPointerLeave={() => setPressed(false)}
      style={{
        flex: 1,
        borderRadius: 16,
        paddingTop: 16,
        paddingBottom: 16,
        cursor: enabled ? 'pointer' : 'default',
        opacity: enabled ? 1 : 0.35,
        border: filled ? 'none' : `0.2px solid ${theme.colors.inkFaint}`,
        backgroundColor: filled ? theme.colors.ink : 'transparent',
        color: filled ? theme.inkOn(theme.colors.ink) : theme.colors.ink,
        fontFamily: theme.fonts.base,
        fontSize: typography.size.caption,
        fontWeight: typography.weight.black,
        letterSpacing: typography.tracking.widest,
        transform: sunk ? `translateY(${SINK}px)` : undefined,
        ...(sunk ? {} : theme.cardShadow(filled ? theme.colors.ink : theme.colors.shadow, SINK)),
      }}
    >
      <span style={{ opacity: filled ? 1 : 0.6 }}>{label}</span>
    </button>
  );
}

/** Every filter group in a bottom sheet, with reset and done buttons. */
export function FilterSheet({ visible, onClose, groups, onReset, title, resetLabel, doneLabel, bottomInset = 0 }: FilterSheetProps) {
  const theme = useTheme();
  const { height } = useWindowSize();
  const active = hasActiveFilters(groups);
  const microLabel = {
    fontSize: typography.size.micro,
    fontWeight: typography.weight.bold,
    letterSpacing: typography.tracking.wider,
    color: theme.colors.ink,
    opacity: 0.3,
  };
  return (
    <AppBottomSheet visible={visible} onClose={onClose} snapPoints={[0.55 * height, 0.85 * height]}>
      <div data-testid="filter-sheet" style={{ padding: `24px 24px ${bottomInset + 24}px` }}>
        <SheetTitle
          style={{
            fontFamily: theme.fonts.base,
            fontSize: typography.size.caption,
            fontWeight: typography.weight.black,
            letterSpacing: typography.tracking.wider,
            color: theme.colors.ink,
            opacity: 0.45,
            ...theme.emboss(),
          }}
        >
          {title}
        </SheetTitle>
        {groups.map((group) => (
          <div key={group.id} style={{ marginTop: 24 }}>
            <FilterGroupBlock group={group} labelGap={12} rowGap={8 + 3} labelStyle={microLabel} />
          </div>
        ))}
        <EngravedLine width={280} height={8} y={4} strokeWidth={1} dashArray="4 3" style={{ marginTop: 32, marginBottom: 20 }} />
        <div style={{ display: 'flex', gap: 12 }}>
          <SheetButton label={resetLabel} filled={false} enabled={active} onPress={onReset} />
          <SheetButton label={doneLabel} filled enabled onPress={onClose} />
        </div>
      </div>
    </AppBottomSheet>
  );
}
