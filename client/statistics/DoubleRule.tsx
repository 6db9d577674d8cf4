import { useTheme, withAlpha } from '@/design';

/** Two hairlines, the upper one darker: separates groups inside a card. */
export function DoubleRule() {
  const theme = useTheme();
  const lower = theme.scheme === 'dark' ? withAlpha(theme.colors.inkMuted, 0.5) : theme.colors.inkFaint;
  return (
    <div aria-hidden style={{ margin: '12px 0' }}>
      <div style={{ height: 1, background: withAlpha(theme.colors.ink, 0.16) }} />
      <div style={{ height: 1, background: lower }} />
    </div>
  );
}
