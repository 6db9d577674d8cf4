import { useCallback, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient, isOutcomeUnknown } from '@/api/core';
import { useDeletePhraseMutation } from '@/api/phrasebook';
import { confirmAction, notifyAction } from '@/services';
import { sharePhraseLink } from './sharePhraseLink';

/** Share and remove for one phrase, as both the pane and the screen offer them. */
export function usePhraseActions(phraseId: string | null | undefined, onRemoved?: () => void) {
  const { t } = useTranslation('phrasebook');
  const [isSharing, setSharing] = useState(false);
  const sharing = useRef(false);
  const remove = useDeletePhraseMutation(apiClient);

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

  return { share, askRemove, isSharing };
}
