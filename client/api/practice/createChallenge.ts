import { requestData, type ApiClient } from '../core';
import { CREATED_CHALLENGE } from './schemas';

/** Makes a duel of a finished session; answers the duel's public token. */
export function createChallenge(client: ApiClient, sourceExerciseSessionId: string, displayName: string): Promise<string> {
  return requestData(
    client,
    { method: 'POST', path: '/v1/challenges', body: { sourceExerciseSessionId, displayName } },
    CREATED_CHALLENGE,
  );
}
