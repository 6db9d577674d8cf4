import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { Icon, typography, useTheme } from '@/design';
import { FirstScreenMark } from './firstScreen';

const HOME_PATH = '/';

/** In place of a screen that failed to render: says so, retries it, or leads to the home tab. */
export function RouteErrorScreen({ onRetry }: { onRetry: () => void }) {
  const { t } = useTranslation('common');
  return <RouteNotice testId="route-error" message={t('routeError.message')} onRetry={onRetry} />;
}

/** For an address that names no screen: says so, inside the frame, with the way home. */
export function NotFoundScreen() {
  const { t } = useTranslation('common');
  return <RouteNotice testId="route-not-found" message={t('notFound.message')} />;
}

function RouteNotice({ testId, message, onRetry }: { testId: string; message: string; onRetry?: () => void }) {
  const theme = useTheme();
  const { t } = useTranslation('common');
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const action: CSSProperties = {
    background: 'none',
    border: 'none',
    cursor: 'pointer',
    padding: '8px 4px',
    color: theme.colors.ink,
    fontSize: typography.size.caption,
    fontWeight: typography.weight.black,
    letterSpacing: typography.tracking.wide,
    fontFamily: theme.fonts.base,
    textTransform: 'uppercase',
    opacity: 0.7,
    ...theme.emboss(),
  };
  return (
    <div
      data-testid={testId}
      role="alert"
      style={{
        flex: 1,
        minHeight: 0,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        justifyContent: 'center',
        gap: 20,
        padding: '0 40px',
        background: theme.colors.background,
      }}
    >
      <div style={{ filter: `drop-shadow(${theme.emboss().textShadow ?? ''})` }}>
        <Icon name="triangle-exclamation" size={40} solid opacity={0.12} />
      </div>
      <p
        style={{
          margin: 0,
          maxWidth: 420,
          textAlign: 'center',
          fontSize: typography.size.label,
          fontWeight: typography.weight.medium,
          letterSpacing: typography.tracking.normal,
          lineHeight: '22px',
          fontFamily: theme.fonts.base,
          color: theme.colors.danger,
          opacity: 0.85,
          ...theme.emboss(),
        }}
      >
        {message}
      </p>
      <div style={{ display: 'flex', flexWrap: 'wrap', justifyContent: 'center', columnGap: 28 }}>
        {onRetry ? (
          <button type="button" data-testid="route-error-retry" onClick={onRetry} style={action}>
            {t('routeError.retry')}
          </button>
        ) : null}
        {pathname === HOME_PATH ? null : (
          <button type="button" data-testid="route-error-home" onClick={() => void navigate(HOME_PATH)} style={action}>
            {t('routeError.home')}
          </button>
        )}
      </div>
      <FirstScreenMark />
    </div>
  );
}
