import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { parseSharedCapture } from './sharedCapture';

export interface NativeShareCapture {
  isReady: boolean;
  hasCapture: boolean;
  capture: { text: string | null; webUrl: string | null };
  consumeCapture: () => void;
}

const NO_SHARE: NativeShareCapture = {
  isReady: true,
  hasCapture: false,
  capture: { text: null, webUrl: null },
  consumeCapture: () => undefined,
};

/** Texts shared into the app by the platform. A web page has no share-intent facility, so none arrive. */
export function useNativeShareCapture(): NativeShareCapture {
  return NO_SHARE;
}

/** The share route for a shared text: its words and, when it held an address, the source. */
export function shareRouteFor(raw: string): string {
  const { text, sourceUrl } = parseSharedCapture(raw);
  const params = new URLSearchParams({ text });
  if (sourceUrl) params.set('url', sourceUrl);
  return `/share?${params.toString()}`;
}

/** Mounted once by the root layout: opens the share screen for a text shared into the app. */
export function ShareIntentGate() {
  const { hasCapture, capture, consumeCapture } = useNativeShareCapture();
  const navigate = useNavigate();
  useEffect(() => {
    if (!hasCapture || !capture.text) return;
    const route = shareRouteFor(capture.text);
    consumeCapture();
    void navigate(route);
  }, [hasCapture, capture.text, consumeCapture, navigate]);
  return null;
}
