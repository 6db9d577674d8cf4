import { useEffect } from 'react';
import { CAPTURE_ROUTE, loadLanguageDetector } from '@/capture';
import { markFirstScreen } from './firstScreen';
import { preloadRoute, whenIdleAfterFirstScreen } from './routePreload';

/**
 * What the hidden capture window holds until a capture arrives: a transparent page with
 * nothing drawn (no signed-in shell, no sign-in screen). Once it stands, what a capture needs
 * is prefetched, so the first capture shows without waiting for it: the capture screen's code,
 * then, in a later idle moment, the language identifier. A capture that arrives first takes
 * this panel's place and cancels what has not started: its words come before the identifier.
 */
export function IdleCapturePanel() {
  useEffect(() => {
    markFirstScreen();
    let waiting = true;
    let cancelIdentifier: () => void = () => undefined;
    const cancelRoute = whenIdleAfterFirstScreen(() => {
      void preloadRoute(CAPTURE_ROUTE).then(() => {
        if (!waiting) return;
        cancelIdentifier = whenIdleAfterFirstScreen(() => void loadLanguageDetector().catch(() => undefined));
      });
    });
    return () => {
      waiting = false;
      cancelRoute();
      cancelIdentifier();
    };
  }, []);
  return <div data-testid="capture-panel-idle" style={{ flex: 1, background: 'transparent' }} />;
}
