import { useTheme } from '../theme/ThemeProvider';

export interface SpinnerProps {
  size?: number;
  color?: string;
  /** Read out by assistive technology; a spinner inside a labelled button needs none. */
  accessibilityLabel?: string;
}

/** A turning ring: shown in place of a button's icon while its request runs. */
export function Spinner({ size = 16, color, accessibilityLabel }: SpinnerProps) {
  const theme = useTheme();
  const ink = color ?? theme.colors.ink;
  return (
    <span
      role={accessibilityLabel ? 'progressbar' : undefined}
      aria-label={accessibilityLabel}
      aria-hidden={accessibilityLabel ? undefined : true}
      data-spinner=""
      className="quillo-spin"
      style={{
        width: size,
        height: size,
        borderRadius: '50%',
        border: `${Math.max(1.5, size / 8)}px solid ${ink}`,
        borderTopColor: 'transparent',
        display: 'inline-block',
        boxSizing: 'border-box',
        flexShrink: 0,
      }}
    />
  );
}
