import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { resolveErrorMessage, toApiError } from '@/api/core';

/** The text of a failed service call, from the "errors" table. */
export function useServiceErrorText(): (error: unknown) => string {
  const { t } = useTranslation('errors');
  return useCallback((error: unknown) => resolveErrorMessage(toApiError(error), t), [t]);
}
