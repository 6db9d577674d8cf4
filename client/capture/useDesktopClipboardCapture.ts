import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import {
  getDesktopHost,
  isCapturePanelWindow,
  subscribeHostEvent,
  takePendingCapture,
  toCapturePayload,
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
  const show = (capture: unknown) => {
    const route = routeForCapture(toCapturePayload(capture));
    if (active && route) navigate(route);
  };
  takePendingCapture().then(show, () => undefined);
  const unlisten = isCapturePanelWindow()
    ? subscribeHostEvent(CLIPBOARD_CAPTURE_EVENT, (event) => show(event.payload))
    : () => undefined;
  return () => {
    active = false;
    unlisten();
  };
}

/** Run once per page by the root layout. */
export function useDesktopClipboardCapture(): void {
  const navigate = useNavigate();
  useEffect(() => routeDesktopCaptures((route) => void navigate(route, { replace: true })), [navigate]);
}
