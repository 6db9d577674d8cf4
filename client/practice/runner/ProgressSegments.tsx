import { useTheme } from '@/design';
import type { ItemResult } from '@/stores';

export function ProgressSegments({
  count,
  current,
  results,
  height,
}: {
  count: number;
  current: number;
  results: Readonly<Record<number, ItemResult>>;
  height: number;
}) {
  const theme = useTheme();
  const colorOf = (result: ItemResult | undefined) => {
    if (result === 'pending') return theme.colors.inkMuted;
    if (result === true) return theme.colors.positive;
    if (result === false) return theme.colors.danger;
    return theme.colors.ink;
  };
  return (
    <div data-testid="progress-segments" style={{ display: 'flex', gap: 4, height }}>
      {Array.from({ length: count }, (_, index) => {
        const result = results[index];
        const isCurrent = index === current;
        return (
          <span
            key={index}
            data-testid="progress-segment"
            data-result={result === undefined ? 'none' : String(result)}
            aria-current={isCurrent ? 'step' : undefined}
            style={{
              flex: 1,
              borderRadius: height / 2,
              backgroundColor: colorOf(result),
              opacity: result === undefined && !isCurrent ? 0.12 : 1,
              // Some palettes draw ink and the positive colour almost alike: a ring marks the
              // current item whatever the colours.
              boxShadow: isCurrent ? `0 0 0 2px ${theme.colors.background}, 0 0 0 3.5px ${theme.colors.ink}` : undefined,
            }}
          />
        );
      })}
    </div>
  );
}
