import { useState } from 'react';
import { useFigures } from '../../../i18n/numbers';
import { useTheme } from '../../theme/ThemeProvider';
import { useThemeLayout } from '../../theme/useThemeLayout';
import { typography } from '../../theme/tokens';
import type { FilterToken } from './filterModel';

export const CHIP_RADIUS = 10;
const CHIP_SINK = 3;

export interface FilterTokenChipProps {
  token: FilterToken;
}

export function FilterTokenChip({ token }: FilterTokenChipProps) {
  const theme = useTheme();
  const figures = useFigures();
  const layout = useThemeLayout();
  const [pressed, setPressed] = useState(false);
  const sunk = pressed || token.isActive;
  const labelColor = token.isActive ? theme.inkOn(theme.colors.ink) : theme.colors.inkMuted;
  return (
    <button
      type="button"
      data-filter-token={token.id}
      aria-pressed={token.isActive}
      onPointerDown={() => {
        setPressed(true);
        token.onPressIn?.();
      }}
      onPointerUp={() => setPressed(false)}
      onPointerLeave={() => setPressed(false)}
      onClick={token.onPress}
      style={{
        height: layout.controlHeightMd,
        borderRadius: CHIP_RADIUS,
        paddingLeft: layout.controlHorizontalPaddingMd,
        paddingRight: layout.controlHorizontalPaddingMd,
        // Widens the touch area without changing the layout.
        outline: '4px solid transparent',
        display: 'inline-flex',
        alignItems: 'center',
        flexShrink: 0,
        cursor: 'pointer',
        boxSizing: 'border-box',
        backgroundColor: token.isActive ? theme.colors.ink : 'transparent',
        border: token.isActive ? 'none' : `0.2px solid ${theme.colors.inkFaint}`,
        transform: sunk ? `translateY(${CHIP_SINK}px)` : undefined,
        ...(sunk ? {} : theme.cardShadow(theme.colors.shadow, CHIP_SINK)),
        fontFamily: theme.fonts.base,
      }}
    >
      <span
        style={{
          fontSize: layout.controlFontMd,
          fontWeight: typography.weight.black,
          letterSpacing: typography.tracking.wide,
          color: labelColor,
          whiteSpace: 'nowrap',
        }}
      >
        {token.label}
      </span>
      {token.count !== undefined && (
        <span
          data-testid="filter-token-count"
          style={{
            marginLeft: 5,
            fontSize: typography.size.micro,
            fontWeight: typography.weight.bold,
            opacity: 0.55,
            color: labelColor,
          }}
        >
          {figures.number(token.count)}
        </span>
      )}
    </button>
  );
}
