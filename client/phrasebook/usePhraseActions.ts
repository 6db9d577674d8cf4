import { useCallback, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient, isOutcomeUnknown, isUnconfirmedWrite } from '@/api/core';
import { useDeletePhraseMutation, useUpdatePhraseSelectionMutation } from '@/api/phrasebook';
import { confirmAction, notifyAction } from '@/services';
import { sharePhraseLink } from './sharePhraseLink';

/** Share, remove and the choice of the rendering to learn for one phrase, as both the pane and the screen offer them. */
export function usePhraseActions(phraseId: string | null | undefined, onRemoved?: () => void) {
  const { t } = useTranslation('phrasebook');
  const [isSharing, setSharing] = useState(false);
  const sharing = useRef(false);
  const remove = useDeletePhraseMutation(apiClient);
  const selection = useUpdatePhraseSelectionMutation(apiClient);

  const share = useCallback(async () => {
    if (!phraseId || sharing.current) return;
    sharing.current = true;
    setSharing(true);
    try {
      await sharePhraseLink(apiClient, phraseId);
    } catch (error) {
      notifyAction({ title: t('deck.share'), message: isOutcomeUnknown(error) ? t('unconfirmed', { ns: 'errors' }) : t('errors.failed') });
    } finally {
      sharing.current = false;
      setSharing(false);
    }
  }, [phraseId, t]);

  const askRemove = useCallback(() => {
    if (!phraseId) return;
    confirmAction({
      title: t('deck.remove'),
      message: t('deck.removeConfirm'),
      confirmLabel: t('deck.remove'),
      cancelLabel: t('deck.removeCancel'),
      onConfirm: () => remove.mutate(phraseId, { onSuccess: () => onRemoved?.() }),
    });
  }, [phraseId, remove, t, onRemoved]);

  // A refused choice is not told (the buttons come back); one that may have landed is, while the phrase is read again.
  const chooseRendering = useCallback(
    (selectedIndex: number) => {
      if (!phraseId) return;
      selection.mutate(
        { id: phraseId, selectedIndex },
        {
          onError: (error) => {
            if (isUnconfirmedWrite(error)) notifyAction({ title: t('unconfirmedTitle', { ns: 'errors' }), message: t('unconfirmed', { ns: 'errors' }) });
          },
        },
      );
    },
    [phraseId, selection, t],
  );

  return { share, askRemove, isSharing, chooseRendering, isChoosing: selection.isPending };
}
