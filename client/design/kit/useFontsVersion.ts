import { useSyncExternalStore } from 'react';

let version = 0;

function subscribe(onChange: () => void): () => void {
  const fonts = typeof document === 'undefined' ? undefined : document.fonts;
  if (!fonts || typeof fonts.addEventListener !== 'function') return () => undefined;
  const bump = () => {
    version += 1;
    onChange();
  };
  fonts.addEventListener('loadingdone', bump);
  return () => fonts.removeEventListener('loadingdone', bump);
}

const snapshot = () => version;

/**
 * Changes whenever the page finishes loading fonts: a text measured before its web font
 * arrived was measured in the fallback face and has to be measured again.
 */
export function useFontsVersion(): number {
  return useSyncExternalStore(subscribe, snapshot, snapshot);
}
