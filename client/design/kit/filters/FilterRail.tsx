import { Fragment } from 'react';
import { Icon } from '../../icons/Icon';
import { useTheme } from '../../theme/ThemeProvider';
import { useThemeLayout } from '../../theme/useThemeLayout';
import { typography } from '../../theme/tokens';
import { hasActiveFilters, type FilterGroup } from './filterModel';
import { DEFAULT_SEARCH_PLACEHOLDER, FilterSearchRow, type FilterSearchProps } from './FilterSearchRow';
import { CHIP_RADIUS, FilterTokenChip } from './FilterTokenChip';

export interface FilterRailProps extends FilterSearchProps {
  groups: readonly FilterGroup[];
  onReset: () => void;
  resetLabel: string;
}

/** An outlined chip holding only an icon (reset, search). */
export function OutlinedIconChip({ icon, iconSize, label, onPress }: { icon: string; iconSize: number; label: string; onPress: () => void }) {
  const theme = useTheme();
  const layout = useThemeLayout();
  return (
    <button
      type="button"
      aria-label={label}
      onClick={onPress}
      style={{
        height: layout.controlHeightMd,
        minWidth: layout.controlHeightMd,
        borderRadius: CHIP_RADIUS,
        border: `0.2px solid ${theme.colors.inkFaint}`,
        background: 'transparent',
        display: 'inline-flex',
        alignItems: 'center',
        justifyContent: 'center',
        flexShrink: 0,
        cursor: 'pointer',
        ...theme.cardShadow(theme.colors.shadow, 3),
      }}
    >
      <Icon name={icon} size={iconSize} color={theme.colors.inkMuted} />
    </button>
  );
}

/** A scrolling row of every group's tokens with reset and search chips. */
export function FilterRail({
  groups,
  onReset,
  resetLabel,
  searchValue = '',
  onSearchChange,
  isSearchOpen = false,
  setIsSearchOpen,
  placeholder = DEFAULT_SEARCH_PLACEHOLDER,
  closeSearchLabel,
  resultLabel,
  style,
}: FilterRailProps) {
  const theme = useTheme();
  const layout = useThemeLayout();
  const active = hasActiveFilters(groups);
  if (isSearchOpen) {
    return (
      <div style={style}>
        <FilterSearchRow value={searchValue} onChange={onSearchChange} onClose={() => setIsSearchOpen?.(false)} placeholder={placeholder} closeLabel={closeSearchLabel} verticalPadding={8} />
      </div>
    );
  }
  return (
    <div style={style} data-testid="filter-rail">
      <div style={{ display: 'flex', alignItems: 'center', gap: 8, paddingLeft: 16, paddingRight: 16 }}>
        <div data-scrollbar="hidden" style={{ flex: 1, minWidth: 0, overflowX: 'auto', display: 'flex', alignItems: 'center', gap: 8, paddingTop: 8, paddingBottom: 8 + 3, paddingRight: 8 }}>
          {active && <OutlinedIconChip icon="xmark" iconSize={11} label={resetLabel} onPress={onReset} />}
          {groups.map((group, index) => (
            <Fragment key={group.id}>
              {index > 0 && (
                <div aria-hidden style={{ width: 1, height: layout.controlHeightMd / 2, backgroundColor: theme.colors.inkFaint, flexShrink: 0 }} />
              )}
              {group.tokens.map((token) => (
                <FilterTokenChip key={token.id} token={token} />
              ))}
            </Fragment>
          ))}
        </div>
        <OutlinedIconChip icon="magnifying-glass" iconSize={14} label={placeholder} onPress={() => setIsSearchOpen?.(true)} />
      </div>
      {active && resultLabel && (
        <div
          style={{
            paddingLeft: 16,
            paddingRight: 16,
            paddingBottom: 8,
            fontSize: typography.size.micro,
            fontWeight: typography.weight.bold,
            letterSpacing: typography.tracking.wider,
            color: theme.colors.ink,
            opacity: 0.35,
            fontFamily: theme.fonts.base,
            ...theme.emboss(),
          }}
        >
          {resultLabel}
        </div>
      )}
    </div>
  );
}
