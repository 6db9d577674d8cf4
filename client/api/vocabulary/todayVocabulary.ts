import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestPage, type ApiClient } from '../core';
import { useProfileRead } from '../account';
import { vocabularyKeys, type ProfileKey } from './keys';
import { USER_VOCABULARY } from './schemas';
import type { TodayVocabulary, UserVocabulary } from './types';

const TODAY_SCAN_LIMIT = 100;

function isSameLocalDay(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

/** Of the most recent entries, those saved on the learner's local today, reduced to what is shown. */
export function selectTodayVocabulary(entries: readonly UserVocabulary[], now: Date = new Date()): TodayVocabulary[] {
  const today: TodayVocabulary[] = [];
  for (const entry of entries) {
    const { lemma, partOfSpeech, cefrLevel, language, definition, ipa, sourceText, examples } = entry.vocabulary;
    // A word without a lemma was still saved today: it counts, and its row says the lemma is missing.
    if (!isSameLocalDay(new Date(entry.createdAt), now)) continue;
    today.push({ id: entry.id, lemma: lemma ?? '', partOfSpeech, cefrLevel, language, definition, ipa, sourceText, examples });
  }
  return today;
}

export async function fetchTodayVocabulary(client: ApiClient, signal?: AbortSignal): Promise<TodayVocabulary[]> {
  const page = await requestPage(
    client,
    {
      method: 'GET',
      path: '/v1/user-vocabularies',
      query: { page: 1, limit: TODAY_SCAN_LIMIT, orderBy: 'createdAt', direction: 'desc' },
      signal,
    },
    USER_VOCABULARY,
  );
  return selectTodayVocabulary(page.data);
}

export const todayVocabularyQueryOptions = (client: ApiClient, profile: ProfileKey) =>
  queryOptions({
    queryKey: vocabularyKeys.today(profile),
    queryFn: ({ signal }) => fetchTodayVocabulary(client, signal),
  });

export function useTodayVocabulary(client: ApiClient) {
  return useQuery(useProfileRead(client, (profile) => todayVocabularyQueryOptions(client, profile)));
}
