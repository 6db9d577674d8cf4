export interface SpinnerProps {
  color: string;
  size?: number;
  label?: string;
}

/** A small turning ring for work in progress. */
export function Spinner({ color, size = 20, label = 'busy' }: SpinnerProps) {
  return (
    <span
      role="progressbar"
      aria-label={label}
      className="quillo-spin"
      style={{
        width: size,
        height: size,
        boxSizing: 'border-box',
        borderRadius: '50%',
        border: `2px solid ${color}`,
        borderTopColor: 'transparent',
        display: 'inline-block',
        flexShrink: 0,
      }}
    />
  );
}
