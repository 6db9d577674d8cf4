import { useEffect, useState } from 'react';
import { ApiQueryProvider } from '@/api/core';
import { useAuthStore } from '@/api/auth';
import { loadLaterGlyphs, ThemeProvider, useFocusRescue } from '@/design';
import { useDesktopChromeStore } from '@/desktop';
import { useTranslationsReady } from '@/hooks';
import { useThemeStore, useVoiceStore } from '@/stores';
import { AppFrame } from './AppFrame';
import { SplashIntro } from './SplashIntro';
import { whenIdleAfterFirstScreen } from './routePreload';
import { pageWindowKind } from './windowKind';

/** The layout around every route: waits for texts and stored settings, then draws the frame and the splash. */
export function RootLayout() {
  const [kind] = useState(pageWindowKind);
  // Started first: its effect runs before the stores below are hydrated.
  const translationsReady = useTranslationsReady();
  const [splashDone, setSplashDone] = useState(kind === 'capture-panel');
  const themeHydrated = useThemeStore((state) => state.isHydrated);
  const mode = useThemeStore((state) => state.mode);
  const palette = useThemeStore((state) => state.palette);
  const chromeHydrated = useDesktopChromeStore((state) => state.isHydrated);

  useEffect(() => {
    useAuthStore.getState().hydrate();
    useThemeStore.getState().hydrate();
    useVoiceStore.getState().hydrate();
    useDesktopChromeStore.getState().hydrate();
  }, []);

  useFocusRescue();

  // Glyphs no first screen draws come once it is up, so a later screen never waits for them.
  useEffect(() => whenIdleAfterFirstScreen(() => void loadLaterGlyphs().catch(() => undefined)), []);

  // A stored palette must never flash the default one first.
  if (!translationsReady || !themeHydrated || !chromeHydrated) return null;

  return (
    <ApiQueryProvider>
      <ThemeProvider mode={mode} palette={palette} root>
        <AppFrame kind={kind} />
        {splashDone ? null : <SplashIntro onDone={() => setSplashDone(true)} />}
      </ThemeProvider>
    </ApiQueryProvider>
  );
}
