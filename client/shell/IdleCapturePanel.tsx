import { useEffect } from 'react';
import { CAPTURE_ROUTE } from '@/capture';
import { markFirstScreen } from './firstScreen';
import { preloadRoutesWhenIdle } from './routePreload';

/**
 * What the hidden capture window holds until a capture arrives: a transparent page with
 * nothing drawn (no signed-in shell, no sign-in screen). Once it stands, the capture screen's
 * code is prefetched, so the first capture shows without waiting for it.
 */
export function IdleCapturePanel() {
  useEffect(() => {
    markFirstScreen();
    return preloadRoutesWhenIdle([CAPTURE_ROUTE]);
  }, []);
  return <div data-testid="capture-panel-idle" style={{ flex: 1, background: 'transparent' }} />;
}
