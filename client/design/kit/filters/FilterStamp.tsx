import type { CSSProperties } from 'react';
import { Icon } from '../../icons/Icon';
import { useTheme } from '../../theme/ThemeProvider';
import { typography } from '../../theme/tokens';
import { CardLabel } from '../CardLabel';
import { activeFilterTokens, hasActiveFilters, type FilterGroup } from './filterModel';
import { DEFAULT_SEARCH_PLACEHOLDER, FilterSearchRow, type FilterSearchProps } from './FilterSearchRow';

export interface FilterStampProps extends FilterSearchProps {
  groups: readonly FilterGroup[];
  onPress: () => void;
  onReset: () => void;
  resetLabel: string;
  emptyLabel?: string;
  showRule?: boolean;
}

const plainButton: CSSProperties = { background: 'none', border: 'none', padding: 0, cursor: 'pointer', display: 'flex', alignItems: 'center' };

/** A one-line summary of the filters with the active ones as removable pills under it. */
export function FilterStamp({
  groups,
  onPress,
  onReset,
  resetLabel,
  searchValue,
  onSearchChange,
  isSearchOpen = false,
  setIsSearchOpen,
  placeholder = DEFAULT_SEARCH_PLACEHOLDER,
  closeSearchLabel,
  emptyLabel,
  resultLabel,
  showRule = false,
  style,
}: FilterStampProps) {
  const theme = useTheme();
  const active = hasActiveFilters(groups);
  if (isSearchOpen) {
    return (
      <div style={style}>
        <FilterSearchRow value={searchValue ?? ''} onChange={onSearchChange} onClose={() => setIsSearchOpen?.(false)} placeholder={placeholder} closeLabel={closeSearchLabel} verticalPadding={8} />
      </div>
    );
  }
  const caption: CSSProperties = { fontFamily: theme.fonts.base, fontSize: typography.size.caption, ...theme.emboss() };
  return (
    <div style={style} data-testid="filter-stamp">
      <div style={{ display: 'flex', alignItems: 'center', gap: 8, padding: '12px 16px' }}>
        <button type="button" onClick={onPress} data-testid="filter-stamp-open" style={{ ...plainButton, flex: 1, minWidth: 0, margin: -8, padding: 8 }}>
          <Icon name="sliders" size={typography.size.caption} opacity={active ? 0.7 : 0.3} style={{ marginRight: 8 }} />
          <span
            style={{
              ...caption,
              flexShrink: 1,
              minWidth: 0,
              overflow: 'hidden',
              textOverflow: 'ellipsis',
              whiteSpace: 'nowrap',
              fontWeight: typography.weight.black,
              letterSpacing: typography.tracking.wider,
              color: theme.colors.ink,
              opacity: active ? 0.75 : 0.35,
            }}
          >
            {active ? '' : (emptyLabel ?? '')}
          </span>
          {resultLabel && (
            <span
              data-testid="filter-stamp-result"
              style={{ ...caption, marginLeft: 10, whiteSpace: 'nowrap', fontWeight: typography.weight.bold, letterSpacing: typography.tracking.wide, color: theme.colors.ink, opacity: 0.3 }}
            >
              {resultLabel}
            </span>
          )}
          {showRule && <span aria-hidden style={{ flex: 1, minWidth: 0, height: 1, marginLeft: 12, backgroundColor: theme.colors.ink, opacity: 0.3 }} />}
        </button>
        {active && (
          <button type="button" aria-label={resetLabel} onClick={onReset} style={{ ...plainButton, padding: 10, margin: -10 }}>
            <Icon name="xmark" size={typography.size.caption} opacity={0.5} />
          </button>
        )}
        {onSearchChange && setIsSearchOpen && (
          <button type="button" aria-label={placeholder} onClick={() => setIsSearchOpen(true)} style={{ ...plainButton, padding: 10, margin: -10, marginLeft: 0 }}>
            <Icon name="magnifying-glass" size={typography.size.caption} opacity={0.5} />
          </button>
        )}
      </div>
      {active && (
        <div style={{ display: 'flex', flexWrap: 'wrap', gap: 8, padding: '0 16px 12px' }}>
          {activeFilterTokens(groups).map((token) => (
            <button
              key={token.id}
              type="button"
              aria-label={token.label}
              data-filter-pill={token.id}
              onClick={token.onPress}
              style={{
                ...plainButton,
                gap: 6,
                borderRadius: 999,
                padding: '6px 12px',
                backgroundColor: theme.colors.backgroundRaised,
                border: `0.2px solid ${theme.colors.inkFaint}`,
                outline: '6px solid transparent',
              }}
            >
              <CardLabel
                text={token.label}
                fontSize={typography.size.caption}
                fontWeight={typography.weight.black}
                letterSpacing={typography.tracking.wide}
                opacity={0.75}
                filterIdRef="engraved-text-18"
              />
              <Icon name="xmark" size={typography.size.caption - 2} opacity={0.45} style={theme.engrave()} />
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
