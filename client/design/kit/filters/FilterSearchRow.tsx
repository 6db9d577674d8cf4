import { useEffect, useRef, type CSSProperties } from 'react';
import { Icon } from '../../icons/Icon';
import { useTheme } from '../../theme/ThemeProvider';
import { useThemeLayout } from '../../theme/useThemeLayout';
import { CHIP_RADIUS } from './FilterTokenChip';

export const DEFAULT_SEARCH_PLACEHOLDER = 'Search';

/** What a filter control with an optional search row takes for it. */
export interface FilterSearchProps {
  searchValue?: string;
  onSearchChange?: (text: string) => void;
  isSearchOpen?: boolean;
  setIsSearchOpen?: (open: boolean) => void;
  placeholder?: string;
  /** The name of the button that closes the search, in the interface language. */
  closeSearchLabel: string;
  resultLabel?: string;
  style?: CSSProperties;
}

export interface FilterSearchRowProps {
  value: string;
  onChange?: (text: string) => void;
  onClose: () => void;
  placeholder: string;
  closeLabel: string;
  /** The bar's bigger text; the rail and the stamp use 14 bold. */
  large?: boolean;
  verticalPadding: number;
}

/** The search row the filter controls show instead of their chips while search is open. */
export function FilterSearchRow({ value, onChange, onClose, placeholder, closeLabel, large = false, verticalPadding }: FilterSearchRowProps) {
  const theme = useTheme();
  const layout = useThemeLayout();
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    input.current?.focus();
  }, []);
  const text: CSSProperties = large
    ? { fontSize: 20, fontWeight: '700', letterSpacing: 0.6 }
    : { fontSize: 14, fontWeight: '700', letterSpacing: 0 };
  return (
    <div
      style={{
        display: 'flex',
        alignItems: 'center',
        gap: 8,
        paddingLeft: 16,
        paddingRight: 16,
        paddingTop: verticalPadding,
        paddingBottom: verticalPadding,
      }}
    >
      <input
        ref={input}
        type="search"
        value={value}
        placeholder={placeholder}
        onChange={(event) => onChange?.(event.target.value)}
        autoCapitalize="off"
        autoCorrect="off"
        spellCheck={false}
        style={{
          flex: 1,
          minWidth: 0,
          height: layout.controlHeightMd,
          borderRadius: CHIP_RADIUS,
          border: `0.2px solid ${theme.colors.inkFaint}`,
          backgroundColor: theme.colors.background,
          color: theme.colors.ink,
          paddingLeft: 12,
          paddingRight: 12,
          boxSizing: 'border-box',
          fontFamily: theme.fonts.base,
          ['--placeholder-color' as string]: theme.colors.inkFaint,
          ...text,
        }}
      />
      <button
        type="button"
        aria-label={closeLabel}
        onClick={() => {
          input.current?.blur();
          onClose();
          onChange?.('');
        }}
        style={{ background: 'none', border: 'none', padding: 4, cursor: 'pointer', display: 'flex' }}
      >
        <Icon name="xmark" size={18} color={theme.colors.ink} />
      </button>
    </div>
  );
}
