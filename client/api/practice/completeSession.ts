import { useMutation, useQueryClient } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';
import { refreshAfterPractice } from './refreshAfterPractice';
import { SESSION_COMPLETION } from './schemas';
import type { SessionCompletion } from './types';

export function completeSession(client: ApiClient, sessionId: string): Promise<SessionCompletion> {
  return requestData(
    client,
    { method: 'POST', path: '/v1/exercises/sessions/{id}/complete', pathValues: { id: sessionId } },
    SESSION_COMPLETION,
  );
}

export function useCompleteSessionMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (sessionId: string) => completeSession(client, sessionId),
    onSuccess: (_completion, sessionId) => refreshAfterPractice(queryClient, [sessionId]),
  });
}
