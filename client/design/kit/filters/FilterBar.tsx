import { useTheme } from '../../theme/ThemeProvider';
import { useThemeLayout } from '../../theme/useThemeLayout';
import { OutlinedIconChip } from './FilterRail';
import { DEFAULT_SEARCH_PLACEHOLDER, FilterSearchRow, type FilterSearchProps } from './FilterSearchRow';
import { CHIP_RADIUS } from './FilterTokenChip';

/** Its search shows no result count. */
export interface FilterBarProps extends Omit<FilterSearchProps, 'resultLabel'> {
  filterItems: readonly string[];
  activeFilter: string;
  onFilterChange: (item: string) => void;
}

/** The older single-choice chip bar with a search chip. */
export function FilterBar({
  filterItems,
  activeFilter,
  onFilterChange,
  searchValue = '',
  onSearchChange,
  isSearchOpen = false,
  setIsSearchOpen,
  placeholder = DEFAULT_SEARCH_PLACEHOLDER,
  closeSearchLabel,
  style,
}: FilterBarProps) {
  const theme = useTheme();
  const layout = useThemeLayout();
  if (isSearchOpen) {
    return (
      <div style={style}>
        <FilterSearchRow value={searchValue} onChange={onSearchChange} onClose={() => setIsSearchOpen?.(false)} placeholder={placeholder} closeLabel={closeSearchLabel} large verticalPadding={0} />
      </div>
    );
  }
  return (
    <div style={{ display: 'flex', alignItems: 'center', gap: 8, paddingLeft: 16, paddingRight: 16, ...style }}>
      <div data-scrollbar="hidden" style={{ flex: 1, minWidth: 0, overflowX: 'auto', display: 'flex', gap: 8, paddingTop: 8, paddingBottom: 8, paddingRight: 8 }}>
        {filterItems.map((item) => {
          const active = item === activeFilter;
          return (
            <button
              key={item}
              type="button"
              aria-pressed={active}
              onClick={() => onFilterChange(item)}
              style={{
                height: layout.controlHeightMd,
                borderRadius: CHIP_RADIUS,
                paddingLeft: layout.controlHorizontalPaddingMd,
                paddingRight: layout.controlHorizontalPaddingMd,
                flexShrink: 0,
                cursor: 'pointer',
                backgroundColor: active ? theme.colors.ink : 'transparent',
                border: active ? 'none' : `0.2px solid ${theme.colors.inkFaint}`,
                color: active ? theme.inkOn(theme.colors.ink) : theme.colors.inkMuted,
                fontFamily: theme.fonts.base,
                fontSize: layout.controlFontMd,
                fontWeight: '900',
                letterSpacing: 2,
                textShadow: 'none',
              }}
            >
              {item}
            </button>
          );
        })}
      </div>
      <OutlinedIconChip icon="magnifying-glass" iconSize={14} label={placeholder} onPress={() => setIsSearchOpen?.(true)} />
    </div>
  );
}
