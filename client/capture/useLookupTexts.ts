import { useTranslation } from 'react-i18next';
import { isQueueStorageError } from '../api/queues';
import { useFailureText } from './useFailureText';
import type { LookupSession } from './useLookupSession';

/** The texts both lookup views derive from a session: errors and the save button's label. */
export function useLookupTexts(session: LookupSession) {
  const { t, i18n } = useTranslation('share');
  const failureText = useFailureText();
  const { analysis, save, saveStatus, saveDropped, destination } = session;
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);
  const lookupError = analysis.error ? failureText(analysis.error, t('analyzer.analyzeError')) : null;
  // Offline, a save that the device could not keep either is told so; the word stays to be saved again.
  let saveError: string | null = null;
  if (saveDropped) saveError = t('analyzer.saveError');
  else if (save.isError && saveStatus === 'idle') {
    if (!isQueueStorageError(save.error)) saveError = failureText(save.error, t('analyzer.saveError'));
    // Kept because its answer was lost while online: the cause is not a missing network.
    else saveError = save.error.queuedBecause === 'unconfirmed' ? t('analyzer.notKeptUnconfirmed') : t('analyzer.notKept');
  }
  // Queued while online, the save was sent and its answer lost: the cause is not a missing network.
  let queuedText: string | null = null;
  if (saveStatus === 'queued') {
    queuedText = save.data?.status === 'queued' && save.data.cause === 'unconfirmed' ? t('analyzer.queuedUnconfirmed') : t('analyzer.queuedMessage');
  }
  const languageName = destination.targetLanguage ? t(`destination.language.${destination.targetLanguage}`) : null;
  let saveLabel: string;
  if (saveStatus === 'saved') saveLabel = t('analyzer.saved');
  else if (saveStatus === 'queued') saveLabel = t('analyzer.pendingSync');
  else if (destination.canChange && languageName) saveLabel = t('analyzer.saveTo', { language: languageName });
  else saveLabel = t('analyzer.save');
  return { upper, lookupError, saveError, saveLabel, queuedText };
}
