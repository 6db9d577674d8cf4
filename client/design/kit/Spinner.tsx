import { useTheme } from '../theme/ThemeProvider';

export interface SpinnerProps {
  size?: number;
  color?: string;
  label?: string;
}

/** A turning ring, in the ink colour unless told otherwise. */
export function Spinner({ size = 24, color, label }: SpinnerProps) {
  const theme = useTheme();
  return (
    <span
      role="progressbar"
      aria-label={label}
      aria-hidden={label ? undefined : true}
      className="quillo-spin"
      style={{
        width: size,
        height: size,
        boxSizing: 'border-box',
        borderRadius: '50%',
        border: `${Math.max(2, Math.round(size / 10))}px solid ${color ?? theme.colors.ink}`,
        borderTopColor: 'transparent',
        display: 'inline-block',
        flexShrink: 0,
      }}
    />
  );
}
