/** A small turning ring in one colour, for a button or a screen that waits. */
export function Spinner({ color, size = 16, label = 'busy' }: { color: string; size?: number; label?: string }) {
  return (
    <span
      role="progressbar"
      aria-label={label}
      className="quillo-spin"
      style={{
        width: size,
        height: size,
        borderRadius: '50%',
        border: `2px solid ${color}`,
        borderTopColor: 'transparent',
        display: 'inline-block',
      }}
    />
  );
}
