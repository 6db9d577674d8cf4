import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';
import { practiceKeys } from './keys';
import { SENT_CHALLENGES } from './schemas';
import type { SentChallenges } from './types';

export const SENT_CHALLENGES_DEFAULT_LIMIT = 10;

export function fetchSentChallenges(client: ApiClient, limit: number, signal?: AbortSignal): Promise<SentChallenges> {
  return requestData(client, { method: 'GET', path: '/v1/challenges', query: { limit }, signal }, SENT_CHALLENGES);
}

export const sentChallengesQueryOptions = (client: ApiClient, limit: number = SENT_CHALLENGES_DEFAULT_LIMIT) =>
  queryOptions({
    queryKey: practiceKeys.sentChallenges(limit),
    queryFn: ({ signal }) => fetchSentChallenges(client, limit, signal),
  });

export function useSentChallenges(client: ApiClient, limit: number = SENT_CHALLENGES_DEFAULT_LIMIT) {
  return useQuery(sentChallengesQueryOptions(client, limit));
}
