import { queryOptions, useQuery } from '@tanstack/react-query';
import { ExerciseSessionStatus, requestData, usePollWhileVisible, type ApiClient } from '../core';
import { selectActiveProfile, useLearningProfiles } from '../account';
import type { ProfileKey } from '../vocabulary/keys';
import { practiceKeys } from './keys';
import { EXERCISE_SESSION } from './schemas';
import type { ExerciseSession } from './types';

export const SESSION_PREPARING_POLL_MS = 3_000;

export function isSessionPreparing(session: Pick<ExerciseSession, 'status'> | undefined): boolean {
  return session?.status === ExerciseSessionStatus.Pending || session?.status === ExerciseSessionStatus.Generating;
}

export function fetchPracticeSession(client: ApiClient, sessionId: string, signal?: AbortSignal): Promise<ExerciseSession> {
  return requestData(
    client,
    { method: 'GET', path: '/v1/exercises/sessions/{id}', pathValues: { id: sessionId }, signal },
    EXERCISE_SESSION,
  );
}

export const practiceSessionQueryOptions = (client: ApiClient, profile: ProfileKey, sessionId: string | null | undefined) =>
  queryOptions({
    queryKey: practiceKeys.session(profile, sessionId ?? ''),
    queryFn: ({ signal }) => fetchPracticeSession(client, sessionId as string, signal),
    enabled: !!sessionId,
    // A written session changes only through what this app sends, and each of those marks it
    // stale: read again on a refocus or a later screen's mount, it would only cost a request.
    staleTime: (query) => (isSessionPreparing(query.state.data) ? 0 : Infinity),
    refetchInterval: (query) => (isSessionPreparing(query.state.data) ? SESSION_PREPARING_POLL_MS : false),
  });

export function usePracticeSession(client: ApiClient, sessionId: string | null | undefined) {
  const profiles = useLearningProfiles(client);
  const profile = selectActiveProfile(profiles.data)?.id ?? null;
  // The key carries the profile: asking before the profiles are known would fetch the session
  // once under no profile and again under the active one.
  const options = practiceSessionQueryOptions(client, profile, sessionId);
  return useQuery(usePollWhileVisible({ ...options, enabled: options.enabled && !profiles.isPending }));
}
