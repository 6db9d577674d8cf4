import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient, isOutcomeUnknown } from '@/api/core';
import { useErrorText } from '@/components';
import { notifyAction } from '@/services/dialogs';
import { shareVocabularyLink } from './shareVocabularyLink';

/** Shares a saved word's link; a failure is told with the resolved error text. */
export function useShareWord(): (userVocabularyId: string, word: string) => Promise<void> {
  const { t } = useTranslation('vocabulary');
  const errorText = useErrorText();
  return useCallback(
    async (userVocabularyId, word) => {
      try {
        await shareVocabularyLink(apiClient, userVocabularyId, word);
      } catch (error) {
        notifyAction({ title: isOutcomeUnknown(error) ? t('errors:unconfirmedTitle') : t('card.shareFailedTitle'), message: errorText(error) });
      }
    },
    [t, errorText],
  );
}
