import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient, isOutcomeUnknown } from '@/api/core';
import { useBulkDeleteVocabularyMutation, useDeleteVocabularyMutation } from '@/api/vocabulary';
import { useErrorText } from '@/components';
import { confirmAction, notifyAction } from '@/services/dialogs';
import { useVocabularySelectionStore } from '@/stores';

/**
 * Removing one word and deleting the selection, each after a confirmation. Both take the words
 * off the lists at once and put them back when the service refuses, telling the learner why.
 * A delete whose outcome stays unknown is told as such, with the choice to try it again.
 */
export function useWordDeletes() {
  const { t } = useTranslation('vocabulary');
  const errorText = useErrorText();
  const single = useDeleteVocabularyMutation(apiClient);
  const bulk = useBulkDeleteVocabularyMutation(apiClient);

  /** Tells a failed delete: refused or not done under `failedTitle`, unknown with a retry. */
  const tellFailure = useCallback(
    (error: unknown, failedTitle: string, unconfirmedTitle: string, retry: () => void) => {
      if (!isOutcomeUnknown(error)) {
        notifyAction({ title: failedTitle, message: errorText(error) });
        return;
      }
      confirmAction({
        title: unconfirmedTitle,
        message: errorText(error),
        cancelLabel: t('card.removeAlert.cancel'),
        confirmLabel: t('card.removeAlert.retry'),
        onConfirm: retry,
      });
    },
    [t, errorText],
  );

  const runRemove = useCallback(
    (id: string) => {
      single.mutate(id, {
        onError: (error) =>
          tellFailure(error, t('card.removeAlert.failedTitle'), t('card.removeAlert.unconfirmedTitle'), () => runRemove(id)),
      });
    },
    [t, single, tellFailure],
  );

  const removeWord = useCallback(
    (id: string, word: string) => {
      confirmAction({
        title: t('card.removeAlert.title'),
        message: t('card.removeAlert.message', { word }),
        cancelLabel: t('card.removeAlert.cancel'),
        confirmLabel: t('card.removeAlert.confirm'),
        onConfirm: () => runRemove(id),
      });
    },
    [t, runRemove],
  );

  const runBulk = useCallback(
    (ids: string[]) => {
      bulk.mutate(ids, {
        onSuccess: () => useVocabularySelectionStore.getState().exitSelectionMode(),
        onError: (error) =>
          tellFailure(error, t('selection.removeAlert.failedTitle'), t('selection.removeAlert.unconfirmedTitle'), () => runBulk(ids)),
      });
    },
    [t, bulk, tellFailure],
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
      onConfirm: () => runBulk(ids),
    });
  }, [t, runBulk]);

  return { removeWord, deleteSelection, isBulkDeleting: bulk.isPending };
}
