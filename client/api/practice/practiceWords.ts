import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';
import { useProfileRead } from '../account';
import type { ProfileKey } from '../vocabulary/keys';
import { practiceKeys } from './keys';
import { PRACTICE_WORD_IDS, PRACTICE_WORDS } from './schemas';
import type { PracticeWordGroup, PracticeWordsPage } from './types';

export const PRACTICE_WORDS_DEFAULT_LIMIT = 12;

export function fetchPracticeWords(
  client: ApiClient,
  group: PracticeWordGroup,
  limit: number,
  signal?: AbortSignal,
): Promise<PracticeWordsPage> {
  return requestData(client, { method: 'GET', path: '/v1/practice/words', query: { group, limit }, signal }, PRACTICE_WORDS);
}

/** All word ids of a group, uncached: the caller uses them once. */
export function fetchPracticeWordIds(client: ApiClient, group: PracticeWordGroup): Promise<string[]> {
  return requestData(client, { method: 'GET', path: '/v1/practice/words/ids', query: { group } }, PRACTICE_WORD_IDS);
}

export const practiceWordsQueryOptions = (
  client: ApiClient,
  profile: ProfileKey,
  group: PracticeWordGroup | null | undefined,
  limit: number = PRACTICE_WORDS_DEFAULT_LIMIT,
) =>
  queryOptions({
    queryKey: practiceKeys.words(profile, group ?? '', limit),
    queryFn: ({ signal }) => fetchPracticeWords(client, group as PracticeWordGroup, limit, signal),
    enabled: !!group,
    refetchOnWindowFocus: false,
  });

export function usePracticeWords(
  client: ApiClient,
  group: PracticeWordGroup | null | undefined,
  limit: number = PRACTICE_WORDS_DEFAULT_LIMIT,
) {
  return useQuery(useProfileRead(client, (profile) => practiceWordsQueryOptions(client, profile, group, limit)));
}
