import { queryOptions, useQuery } from '@tanstack/react-query';
import { apiClient, requestData, type ApiClient } from '../core';
import { useProfileRead } from '../account';
import { WORD_LOG } from './schemas';

/** One review of a word: the box it landed in and whether the answer was right. */
export interface WordLogReview {
  reviewedAt: string;
  leitnerBox: number;
  isCorrect: boolean;
  /** Only phrase logs carry it. */
  stability?: number;
}

/** The review history of one word (the phrase log has the same form). */
export interface WordLog {
  currentBox: number;
  missCount: number;
  nextDueAt: string | null;
  reviews: WordLogReview[];
}

export const WORD_LOG_QUERY_KEY = ['word-log'] as const;

export const wordLogQueryKey = (profile: string | null, vocabularyId: string) =>
  [...WORD_LOG_QUERY_KEY, profile, vocabularyId] as const;

export function fetchWordLog(client: ApiClient, vocabularyId: string, signal?: AbortSignal): Promise<WordLog> {
  return requestData(
    client,
    { method: 'GET', path: '/v1/practice/words/{vocabularyId}/log', pathValues: { vocabularyId }, signal },
    WORD_LOG,
  );
}

export const wordLogQueryOptions = (client: ApiClient, profile: string | null, vocabularyId: string | null | undefined) =>
  queryOptions({
    queryKey: wordLogQueryKey(profile, vocabularyId ?? ''),
    queryFn: ({ signal }) => fetchWordLog(client, vocabularyId ?? '', signal),
    enabled: Boolean(vocabularyId),
  });

export function useWordLog(vocabularyId: string | null | undefined, client: ApiClient = apiClient) {
  return useQuery(useProfileRead(client, (profile) => wordLogQueryOptions(client, profile, vocabularyId)));
}
