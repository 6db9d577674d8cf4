import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient } from '@/api/core';
import { useBulkDeleteVocabularyMutation, useDeleteVocabularyMutation } from '@/api/vocabulary';
import { confirmAction, notifyAction } from '@/services/dialogs';
import { useVocabularySelectionStore } from '@/stores';
import { useErrorText } from './useErrorText';

/**
 * Removing one word and deleting the selection, each after a confirmation. Both take the words
 * off the lists at once and put them back when the service refuses, telling the learner why.
 */
export function useWordDeletes() {
  const { t } = useTranslation('vocabulary');
  const errorText = useErrorText();
  const single = useDeleteVocabularyMutation(apiClient);
  const bulk = useBulkDeleteVocabularyMutation(apiClient);

  const removeWord = useCallback(
    (id: string, word: string) => {
      confirmAction({
        title: t('card.removeAlert.title'),
        message: t('card.removeAlert.message', { word }),
        cancelLabel: t('card.removeAlert.cancel'),
        confirmLabel: t('card.removeAlert.confirm'),
        onConfirm: () =>
          single.mutate(id, {
            onError: (error) => notifyAction({ title: t('card.removeAlert.failedTitle'), message: errorText(error) }),
          }),
      });
    },
    [t, single, errorText],
  );

  const deleteSelection = useCallback(() => {
    // The whole selection, also words the search hides right now.
    const ids = [...useVocabularySelectionStore.getState().selectedCardIds];
    if (ids.length === 0) return;
    confirmAction({
      title: t('selection.removeAlert.title'),
      message: t('selection.removeAlert.message', { count: ids.length }),
      confirmLabel: t('selection.removeAlert.confirm'),
      cancelLabel: t('selection.removeAlert.cancel'),
      onConfirm: () =>
        bulk.mutate(ids, {
          onSuccess: () => useVocabularySelectionStore.getState().exitSelectionMode(),
          onError: (error) => notifyAction({ title: t('selection.removeAlert.failedTitle'), message: errorText(error) }),
        }),
    });
  }, [t, bulk, errorText]);

  return { removeWord, deleteSelection, isBulkDeleting: bulk.isPending };
}
