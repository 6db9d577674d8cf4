import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { CenteredState, StateIcon, StateMessage, stateActionStyle, useTheme } from '@/design';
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
  const action: CSSProperties = { ...stateActionStyle(theme), padding: '8px 4px', textTransform: 'uppercase' };
  return (
    <CenteredState testId={testId} role="alert" gap={20} padding="0 40px">
      <StateIcon name="triangle-exclamation" />
      <StateMessage tone="error" maxWidth={420}>
        {message}
      </StateMessage>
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
    </CenteredState>
  );
}
