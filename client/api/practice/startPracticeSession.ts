import { useMutation, useQueryClient } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';
import { PRACTICE_SESSIONS_QUERY_KEY } from './keys';
import { EXERCISE_SESSION } from './schemas';
import type { ExerciseSession } from './types';

/** The learner's current session; the service writes a new one when none is open. */
export function fetchCurrentPracticeSession(client: ApiClient): Promise<ExerciseSession> {
  return requestData(client, { method: 'GET', path: '/v1/exercises/sessions/current' }, EXERCISE_SESSION);
}

export function useStartPracticeSessionMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: () => fetchCurrentPracticeSession(client),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: PRACTICE_SESSIONS_QUERY_KEY }),
  });
}
