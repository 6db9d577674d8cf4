import type { CSSProperties } from 'react';
import { useTheme } from '../theme/ThemeProvider';
import { useThemeLayout } from '../theme/useThemeLayout';

export interface ChipSelectorProps {
  items: readonly string[];
  activeItems: readonly string[];
  onToggle: (item: string) => void;
  getLabel?: (item: string) => string;
  style?: CSSProperties;
}

export function ChipSelector({ items, activeItems, onToggle, getLabel = (item) => item, style }: ChipSelectorProps) {
  const theme = useTheme();
  const layout = useThemeLayout();
  return (
    <div
      style={{
        display: 'flex',
        alignItems: 'center',
        gap: 8,
        paddingLeft: 16,
        paddingRight: 16,
        overflowX: 'auto',
        scrollbarWidth: 'none',
        width: '100%',
        boxSizing: 'border-box',
        ...style,
      }}
    >
      {items.map((item) => {
        const active = activeItems.includes(item);
        return (
          <button
            key={item}
            type="button"
            aria-pressed={active}
            onClick={() => onToggle(item)}
            style={{
              flexShrink: 0,
              height: layout.controlHeightMd,
              borderRadius: 10,
              paddingLeft: layout.controlHorizontalPaddingMd,
              paddingRight: layout.controlHorizontalPaddingMd,
              backgroundColor: active ? theme.colors.ink : 'transparent',
              border: active ? 'none' : `0.2px solid ${theme.colors.inkFaint}`,
              color: active ? theme.inkOn(theme.colors.ink) : theme.colors.inkMuted,
              fontSize: layout.controlFontMd,
              fontWeight: 900,
              letterSpacing: 2,
              fontFamily: theme.fonts.base,
              cursor: 'pointer',
            }}
          >
            {getLabel(item)}
          </button>
        );
      })}
    </div>
  );
}
