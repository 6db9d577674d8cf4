import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { lookupFailureText } from './lookupLogic';

/** Maps a failed lookup or save to its text in the "errors" table, with the view's fallback. */
export function useFailureText(): (error: unknown, fallback: string) => string {
  const { t } = useTranslation('errors');
  return useCallback((error, fallback) => lookupFailureText(error, t, fallback), [t]);
}
