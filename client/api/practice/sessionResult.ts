import { useQuery } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';
import { SESSION_RESULT } from './schemas';
import type { SessionResult } from './types';

/** The service's record of every answer of a finished session. */
export function fetchSessionResult(client: ApiClient, sessionId: string): Promise<SessionResult> {
  return requestData(
    client,
    { method: 'GET', path: '/v1/exercises/sessions/{id}/result', pathValues: { id: sessionId } },
    SESSION_RESULT,
  );
}

export const SESSION_RESULT_QUERY_KEY = ['practice-session-result'] as const;

/** The record of a session's answers, asked only with a session id. */
export function useSessionResult(client: ApiClient, sessionId: string | null | undefined) {
  return useQuery({
    queryKey: [...SESSION_RESULT_QUERY_KEY, sessionId ?? ''],
    queryFn: () => fetchSessionResult(client, sessionId as string),
    enabled: !!sessionId,
  });
}
