import { useTheme } from '@/design';

/** Stands in for a screen that is not built yet; it names its route. */
export function PlaceholderScreen({ route }: { route: string }) {
  const theme = useTheme();
  return (
    <main
      data-testid="route-placeholder"
      data-route={route}
      style={{ flex: 1, padding: 24, color: theme.colors.ink, fontFamily: theme.fonts.base }}
    >
      <h1 style={{ fontSize: 18, margin: 0 }}>{route}</h1>
    </main>
  );
}
