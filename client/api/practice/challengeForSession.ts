import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestData, toApiError, type ApiClient } from '../core';
import { practiceKeys } from './keys';
import { CHALLENGE } from './schemas';
import type { Challenge } from './types';

/** The duel made from a session, or null when there is none yet (the service answers 404). */
export async function fetchChallengeForSession(client: ApiClient, sessionId: string): Promise<Challenge | null> {
  try {
    return await requestData(
      client,
      { method: 'GET', path: '/v1/challenges/by-session/{sessionId}', pathValues: { sessionId } },
      CHALLENGE,
    );
  } catch (error) {
    if (toApiError(error).httpStatus === 404) return null;
    throw error;
  }
}

export const challengeForSessionQueryOptions = (client: ApiClient, sessionId: string | null | undefined) =>
  queryOptions({
    queryKey: practiceKeys.challengeForSession(sessionId ?? ''),
    queryFn: () => fetchChallengeForSession(client, sessionId as string),
    enabled: !!sessionId,
    retry: false,
  });

export function useChallengeForSessionQuery(client: ApiClient, sessionId: string | null | undefined) {
  return useQuery(challengeForSessionQueryOptions(client, sessionId));
}
