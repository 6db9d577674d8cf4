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
