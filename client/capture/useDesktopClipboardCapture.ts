import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import {
  getDesktopHost,
  isCapturePanelWindow,
  listenHostEvent,
  takePendingCapture,
  toCapturePayload,
  type Unlisten,
} from '../desktop';
import { routeForCapture } from './captureStore';

export const CLIPBOARD_CAPTURE_EVENT = 'clipboard-capture';

/**
 * Brings host captures to the capture screen: the one the host stored before this page was
 * ready, then (in the capture panel) every new one. The text goes to the in-memory capture
 * store; the route carries only its id. Answers the cleanup.
 */
export function routeDesktopCaptures(navigate: (route: string) => void): () => void {
  if (typeof getDesktopHost()?.event?.listen !== 'function') return () => undefined;
  let active = true;
  let unlisten: Unlisten | null = null;
  const show = (capture: unknown) => {
    const route = routeForCapture(toCapturePayload(capture));
    if (active && route) navigate(route);
  };
  const takePending = () => void takePendingCapture().then(show, () => undefined);
  takePending();
  if (isCapturePanelWindow()) {
    void listenHostEvent(CLIPBOARD_CAPTURE_EVENT, (event) => show(event.payload)).then((stop) => {
      if (!active) {
        stop();
        return;
      }
      unlisten = stop;
      // A capture made before the host knew of this listener was sent to nobody: it waits in
      // the host, and would leave the panel it opened without its words.
      takePending();
    });
  }
  return () => {
    active = false;
    unlisten?.();
  };
}

/** Run once per page by the root layout. */
export function useDesktopClipboardCapture(): void {
  const navigate = useNavigate();
  useEffect(() => routeDesktopCaptures((route) => void navigate(route, { replace: true })), [navigate]);
}
