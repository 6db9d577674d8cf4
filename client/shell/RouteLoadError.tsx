import { useTranslation } from 'react-i18next';
import { EmptyState, useTheme } from '@/design';

/** In place of a screen whose code could not be loaded: says so and offers a reload. */
export function RouteLoadError() {
  const theme = useTheme();
  const { t } = useTranslation('common');
  return (
    <div data-testid="route-load-error" style={{ flex: 1, display: 'flex', background: theme.colors.background }}>
      <EmptyState
        tone="error"
        icon="triangle-exclamation"
        message={t('routeLoad.failed')}
        actionLabel={t('routeLoad.reload')}
        onPressAction={() => window.location.reload()}
      />
    </div>
  );
}
