import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { resolveErrorMessage, toApiError } from '@/api/core';

/** The text that tells why a request to the service failed. */
export function useErrorText(): (error: unknown) => string {
  const { t } = useTranslation('errors');
  return useCallback((error: unknown) => resolveErrorMessage(toApiError(error), t), [t]);
}
