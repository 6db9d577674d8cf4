import { useEffect } from 'react';
import { CAPTURE_ROUTE, loadLanguageDetector } from '@/capture';
import { markFirstScreen } from './firstScreen';
import { preloadRoute, whenIdleAfterFirstScreen } from './routePreload';

/**
 * What the hidden capture window holds until a capture arrives: a transparent page with
 * nothing drawn (no signed-in shell, no sign-in screen). Once it stands, what a capture needs
 * (the capture screen's code, the language identifier) is prefetched, so the first capture
 * shows without waiting for it.
 */
export function IdleCapturePanel() {
  useEffect(() => {
    markFirstScreen();
    return whenIdleAfterFirstScreen(() => {
      void preloadRoute(CAPTURE_ROUTE);
      loadLanguageDetector().catch(() => undefined);
    });
  }, []);
  return <div data-testid="capture-panel-idle" style={{ flex: 1, background: 'transparent' }} />;
}
