import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';

export interface ChallengeOpponent {
  displayName: string;
  score: number | null;
}

/** A duel made from a finished practice session. */
export interface Challenge {
  token: string;
  sourceExerciseSessionId: string;
  createdAt: string;
  itemCount: number;
  isExpired: boolean;
  yourScore: number | null;
  opponents: ChallengeOpponent[];
}

export interface SentChallenges {
  challenges: Challenge[];
  total: number;
}

export const SENT_CHALLENGES_QUERY_KEY = ['sent-challenges'] as const;
export const SENT_CHALLENGES_DEFAULT_LIMIT = 10;

export async function fetchSentChallenges(client: ApiClient, limit: number, signal?: AbortSignal): Promise<SentChallenges> {
  const answer = await requestData<SentChallenges | undefined>(client, {
    method: 'GET',
    path: '/v1/challenges',
    query: { limit },
    signal,
  });
  return { challenges: answer?.challenges ?? [], total: answer?.total ?? 0 };
}

export const sentChallengesQueryOptions = (client: ApiClient, limit: number = SENT_CHALLENGES_DEFAULT_LIMIT) =>
  queryOptions({
    queryKey: [...SENT_CHALLENGES_QUERY_KEY, limit] as const,
    queryFn: ({ signal }) => fetchSentChallenges(client, limit, signal),
  });

export function useSentChallenges(client: ApiClient, limit: number = SENT_CHALLENGES_DEFAULT_LIMIT) {
  return useQuery(sentChallengesQueryOptions(client, limit));
}
