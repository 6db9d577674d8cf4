import { useState, type CSSProperties, type ReactNode } from 'react';
import { useTheme } from '../design';

/**
 * The small square button of the lookup views' headers (back, speak, save, close). Its name shows
 * under it while the mouse rests on it: drawn by the page, so it goes with the pointer (the web
 * view's own tooltip stayed over the floating panel after the pointer had left).
 */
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
  const [hinted, setHinted] = useState(false);
  return (
    <button
      type="button"
      aria-label={label}
      disabled={disabled}
      onClick={onPress}
      onPointerEnter={(event) => setHinted(event.pointerType === 'mouse')}
      onPointerLeave={() => setHinted(false)}
      onPointerDown={() => setHinted(false)}
      style={{
        position: 'relative',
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
      {hinted && (
        <span
          data-testid="header-button-hint"
          aria-hidden
          style={{
            position: 'absolute',
            top: '100%',
            right: 0,
            marginTop: 4,
            padding: '3px 6px',
            borderRadius: 6,
            background: theme.colors.ink,
            color: theme.colors.background,
            fontSize: 11,
            fontWeight: 600,
            whiteSpace: 'nowrap',
            pointerEvents: 'none',
            zIndex: 1,
          }}
        >
          {label}
        </span>
      )}
    </button>
  );
}
