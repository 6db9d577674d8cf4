// The share sheet: a root of its own, for a host that shows texts shared from other
// applications in a surface of its own instead of the app's window. It brings up only what
// it needs (texts, theme, query cache, session), not the app's routes.
import { useEffect, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth, useAuthStore } from '../api/auth';
import { ApiQueryProvider } from '../api/core';
import { useOfflineQueueSync } from '../api/queues';
import { withGlassAlpha } from '../components/glass';
import { radii, Spinner, ThemeProvider, useTheme } from '../design';
import { useTranslationsReady } from '../hooks/useTranslationsReady';
import { useThemeStore, useVoiceStore } from '../stores';
import { LookupView } from './LookupView';
import { ShareHeaderRow } from './ShareHeaderRow';
import { parseSharedCapture } from './sharedCapture';
import { useLookupGlass } from './useLookupGlass';

export interface ShareDialogProps {
  sharedText?: string;
}

// Closing leaves the application on a platform that opened it for the share; a web page
// cannot leave, so here it does nothing.
const leaveApplication = () => undefined;

function ShareSheet({ sharedText }: { sharedText: string }) {
  const theme = useTheme();
  const glass = useLookupGlass('sheet');
  const { user, isLoading } = useAuth();
  const { t } = useTranslation('share');
  const { text, sourceUrl } = useMemo(() => parseSharedCapture(sharedText), [sharedText]);
  // A save this sheet keeps for later is sent from here too: no other page may be open.
  useOfflineQueueSync();

  useEffect(() => {
    useAuthStore.getState().hydrate();
    useVoiceStore.getState().hydrate();
  }, []);

  let body;
  if (isLoading) {
    body = (
      <div style={{ display: 'flex', justifyContent: 'center', padding: 32 }}>
        <Spinner size={20} />
      </div>
    );
  } else if (user) {
    body = <LookupView sourceText={text} sourceUrl={sourceUrl ?? null} showHeader onClose={leaveApplication} />;
  } else {
    body = (
      <div style={{ padding: '0 16px 32px' }}>
        <ShareHeaderRow onClose={leaveApplication} />
        <p style={{ textAlign: 'center', margin: '24px 0 0' }}>{t('loginRequired')}</p>
      </div>
    );
  }

  return (
    <div style={{ position: 'fixed', inset: 0, color: theme.colors.ink, fontFamily: theme.fonts.base }}>
      <div
        data-testid="share-dialog-backdrop"
        onClick={leaveApplication}
        style={{ position: 'absolute', inset: 0, background: `rgba(0, 0, 0, ${glass.scrim})` }}
      />
      <div
        role="dialog"
        aria-modal
        // Named by the sheet's title, which its header draws as the wordmark or not at all while it loads.
        aria-label={t('header')}
        style={{
          position: 'absolute',
          left: 0,
          right: 0,
          bottom: 0,
          maxHeight: '85%',
          display: 'flex',
          flexDirection: 'column',
          borderTopLeftRadius: radii.card,
          borderTopRightRadius: radii.card,
          overflow: 'hidden',
        }}
      >
        <div style={{ display: 'flex', justifyContent: 'center', padding: '10px 0', background: withGlassAlpha(theme.colors.background, glass.head) }}>
          <span style={{ width: 40, height: 5, borderRadius: 3, background: theme.colors.inkFaint }} />
        </div>
        <div style={{ flex: 1, overflowY: 'auto', background: withGlassAlpha(theme.colors.background, glass.body[2]) }}>{body}</div>
      </div>
    </div>
  );
}

/** Waits for the texts and the stored theme, then draws the sheet in the learner's theme. */
export function ShareDialog({ sharedText = '' }: ShareDialogProps) {
  const translationsReady = useTranslationsReady();
  const themeHydrated = useThemeStore((state) => state.isHydrated);
  const mode = useThemeStore((state) => state.mode);
  const palette = useThemeStore((state) => state.palette);

  useEffect(() => {
    useThemeStore.getState().hydrate();
  }, []);

  if (!translationsReady || !themeHydrated) return null;
  return (
    <ApiQueryProvider>
      <ThemeProvider mode={mode} palette={palette} root>
        <ShareSheet sharedText={sharedText} />
      </ThemeProvider>
    </ApiQueryProvider>
  );
}
