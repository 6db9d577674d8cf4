import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { isCapturePanelWindow, isDesktopShell, setTrayMenu, subscribeHostEvent, type TrayLabels } from '@/desktop';

export const QUIT_ONBOARDING_EVENT = 'quit-onboarding';
export const SIGN_IN_ROUTE = '/login';

type Translate = (key: string) => string;

export function trayLabelsFor(t: Translate, showQuitOnboarding: boolean): TrayLabels {
  return {
    open: t('desktopTray.open'),
    capture: t('desktopTray.capture'),
    quit: t('desktopTray.quit'),
    empty: t('desktopTray.empty'),
    quitOnboarding: t('desktopTray.quitOnboarding'),
    showQuitOnboarding,
  };
}

function isDesktopMainWindow(): boolean {
  return isDesktopShell() && !isCapturePanelWindow();
}

/**
 * Keeps the tray menu's texts in the interface language (main window only; the host keeps
 * the last texts it got) and lets the tray's "quit onboarding" item sign the learner out.
 */
export function useDesktopTrayMenu(showQuitOnboarding: boolean): void {
  const { t, i18n } = useTranslation('common');
  const navigate = useNavigate();
  const language = i18n.language;

  useEffect(() => {
    if (!isDesktopMainWindow()) return;
    void setTrayMenu(trayLabelsFor((key) => t(key), showQuitOnboarding));
  }, [showQuitOnboarding, language, t]);

  useEffect(() => {
    if (!isDesktopMainWindow()) return undefined;
    return subscribeHostEvent(QUIT_ONBOARDING_EVENT, () => {
      // Signing out is rare: its code is fetched when it is asked for.
      import('@/api/auth/logout')
        .then(({ logout }) => logout())
        .catch(() => undefined)
        .finally(() => void navigate(SIGN_IN_ROUTE, { replace: true }));
    });
  }, [navigate]);
}
