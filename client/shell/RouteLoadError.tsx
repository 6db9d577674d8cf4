import { useTranslation } from 'react-i18next';
import { useTheme } from '@/design';

/** In place of a screen whose code could not be loaded: says so and offers a reload. */
export function RouteLoadError() {
  const theme = useTheme();
  const { t } = useTranslation('common');
  return (
    <div
      role="alert"
      data-testid="route-load-error"
      style={{
        flex: 1,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        justifyContent: 'center',
        gap: 16,
        padding: 24,
        background: theme.colors.background,
        color: theme.colors.ink,
        fontFamily: theme.fonts.base,
        textAlign: 'center',
      }}
    >
      <p style={{ margin: 0, fontSize: 15, lineHeight: 1.4, maxWidth: 420 }}>{t('routeLoad.failed')}</p>
      <button
        type="button"
        onClick={() => window.location.reload()}
        style={{
          border: `1px solid ${theme.colors.border}`,
          borderRadius: 999,
          padding: '8px 20px',
          background: 'transparent',
          color: theme.colors.ink,
          fontFamily: theme.fonts.base,
          fontSize: 14,
          fontWeight: 700,
          cursor: 'pointer',
        }}
      >
        {t('routeLoad.reload')}
      </button>
    </div>
  );
}
