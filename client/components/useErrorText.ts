// The one text for why a service call failed, so that every screen names the same cause for the
// same failure (offline, out of reach, too slow, an answer cut off, the service's own "no").
import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { resolveErrorMessage, toApiError } from '@/api/core';

/** The text a screen shows for any failure of a service call, from the "errors" table. */
export function useErrorText(): (error: unknown) => string {
  const { t } = useTranslation('errors');
  return useCallback((error: unknown) => resolveErrorMessage(toApiError(error), t), [t]);
}
