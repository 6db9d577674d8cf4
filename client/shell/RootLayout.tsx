import { useEffect, useState } from 'react';
import { ApiQueryProvider } from '@/api/core';
import { useAuthStore } from '@/api/auth';
import { ThemeProvider } from '@/design';
import { useDesktopChromeStore } from '@/desktop';
import { init as initTranslations } from '@/i18n';
import { useThemeStore, useVoiceStore } from '@/stores';
import { AppFrame } from './AppFrame';
import { SplashIntro } from './SplashIntro';
import { pageWindowKind } from './windowKind';

/** The layout around every route: waits for texts and stored settings, then draws the frame and the splash. */
export function RootLayout() {
  const [kind] = useState(pageWindowKind);
  const [translationsReady, setTranslationsReady] = useState(false);
  const [splashDone, setSplashDone] = useState(kind === 'capture-panel');
  const themeHydrated = useThemeStore((state) => state.isHydrated);
  const mode = useThemeStore((state) => state.mode);
  const palette = useThemeStore((state) => state.palette);
  const chromeHydrated = useDesktopChromeStore((state) => state.isHydrated);

  useEffect(() => {
    initTranslations()
      .catch((error: unknown) => console.error('[i18n] init failed - rendering with untranslated keys', error))
      .finally(() => setTranslationsReady(true));
    useAuthStore.getState().hydrate();
    useThemeStore.getState().hydrate();
    useVoiceStore.getState().hydrate();
    useDesktopChromeStore.getState().hydrate();
  }, []);

  // A stored palette must never flash the default one first.
  if (!translationsReady || !themeHydrated || !chromeHydrated) return null;

  return (
    <ApiQueryProvider>
      <ThemeProvider mode={mode} palette={palette}>
        <AppFrame kind={kind} />
        {splashDone ? null : <SplashIntro onDone={() => setSplashDone(true)} />}
      </ThemeProvider>
    </ApiQueryProvider>
  );
}
