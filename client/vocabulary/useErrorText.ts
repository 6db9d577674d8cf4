import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { resolveErrorMessage, toApiError } from '@/api/core';

/** The text a notice shows for any failure: the service's error, the network text or the unexpected one. */
export function useErrorText(): (error: unknown) => string {
  const { t } = useTranslation('errors');
  return useCallback((error: unknown) => resolveErrorMessage(toApiError(error), t), [t]);
}
