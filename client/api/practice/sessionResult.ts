import { requestData, type ApiClient } from '../core';
import type { SessionResult } from './types';

/** The service's record of every answer of a finished session. */
export async function fetchSessionResult(client: ApiClient, sessionId: string): Promise<SessionResult> {
  const result = await requestData<SessionResult | undefined>(client, {
    method: 'GET',
    path: '/v1/exercises/sessions/{id}/result',
    pathValues: { id: sessionId },
  });
  return { attempts: result?.attempts ?? [] };
}
