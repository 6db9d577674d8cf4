import type { TFunction } from 'i18next';
import { resolveErrorMessage, toApiError, type ApiClient } from '@/api/core';
import { fetchPracticeWordIds } from '@/api/practice';
import { notifyAction, routeSegment } from '@/services';
import { useVocabularyFilterStore } from '@/stores/vocabularyFilterStore';
import type { BankGroup } from './boardValues';

export const VOCABULARY_TAB_ROUTE = '/(protected)/vocabularys';
export const PHRASES_ROUTE = `${VOCABULARY_TAB_ROUTE}?deck=phrases`;

/** The runner's page of a session; the id is encoded so it stays one path segment. */
export function practiceRoute(sessionId: string): string {
  return `/practice/${routeSegment(sessionId)}`;
}

/**
 * Opens the collection filtered to one memory band: the ids come from the service, the filter
 * lives in the vocabulary tab's filter store, and the tab opens without further parameters.
 */
export async function openBand(
  client: ApiClient,
  band: BankGroup,
  name: string,
  navigate: (route: string) => void,
  t: TFunction,
  tErrors: TFunction,
): Promise<void> {
  try {
    const ids = await fetchPracticeWordIds(client, band);
    if (ids.length === 0) {
      notifyAction({ title: name, message: t('practices:board.bank.emptyBand') });
      return;
    }
    const store = useVocabularyFilterStore.getState();
    store.reset();
    store.setMemory({ label: name, vocabularyIds: ids });
    navigate(VOCABULARY_TAB_ROUTE);
  } catch (error) {
    notifyAction({ title: t('practices:board.bank.openFailed'), message: resolveErrorMessage(toApiError(error), tErrors) });
  }
}
