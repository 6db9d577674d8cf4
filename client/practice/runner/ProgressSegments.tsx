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
        return (
          <span
            key={index}
            data-testid="progress-segment"
            data-result={result === undefined ? 'none' : String(result)}
            style={{
              flex: 1,
              borderRadius: height / 2,
              backgroundColor: colorOf(result),
              opacity: result === undefined && index !== current ? 0.12 : 1,
            }}
          />
        );
      })}
    </div>
  );
}
