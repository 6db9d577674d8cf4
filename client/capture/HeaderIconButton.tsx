import type { CSSProperties, ReactNode } from 'react';
import { useTheme } from '../design';

/** The small square button of the lookup views' headers (back, speak, save, close). */
export function HeaderIconButton({
  label,
  onPress,
  disabled,
  size,
  children,
  style,
}: {
  label: string;
  onPress: () => void;
  disabled?: boolean;
  /** 30 in the floating panel, 32 on the lookup page. */
  size: number;
  children: ReactNode;
  style?: CSSProperties;
}) {
  const theme = useTheme();
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      disabled={disabled}
      onClick={onPress}
      style={{
        height: size,
        minWidth: size,
        padding: '0 8px',
        display: 'inline-flex',
        alignItems: 'center',
        justifyContent: 'center',
        gap: 6,
        borderRadius: 8,
        border: `1px solid ${theme.colors.border}`,
        background: theme.colors.backgroundRaised,
        color: theme.colors.ink,
        cursor: disabled ? 'default' : 'pointer',
        opacity: disabled ? 0.5 : 1,
        font: 'inherit',
        fontWeight: 800,
        fontSize: 12,
        ...style,
      }}
    >
      {children}
    </button>
  );
}
