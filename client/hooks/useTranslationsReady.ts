import { useEffect, useState } from 'react';
import { init } from '../i18n';

/**
 * Starts the translation runtime; true once its start has ended. A failed start is logged and
 * still ends it: the page then shows message keys in place of texts rather than nothing.
 */
export function useTranslationsReady(): boolean {
  const [ready, setReady] = useState(false);
  useEffect(() => {
    init()
      .catch((error: unknown) => console.error('[i18n] init failed - rendering with untranslated keys', error))
      .finally(() => setReady(true));
  }, []);
  return ready;
}
