import { useTheme } from '@/design';

/** A small turning ring for work in progress. */
export function Spinner({ size = 16, color }: { size?: number; color?: string }) {
  const theme = useTheme();
  return (
    <span
      role="progressbar"
      aria-label="busy"
      className="quillo-spin"
      style={{
        width: size,
        height: size,
        borderRadius: '50%',
        border: `2px solid ${color ?? theme.colors.ink}`,
        borderTopColor: 'transparent',
        display: 'inline-block',
        flexShrink: 0,
      }}
    />
  );
}
