import { requestData, type ApiClient } from '../core';

/** Makes a duel of a finished session; answers the duel's public token. */
export async function createChallenge(client: ApiClient, sourceExerciseSessionId: string, displayName: string): Promise<string> {
  const answer = await requestData<{ token: string }>(client, {
    method: 'POST',
    path: '/v1/challenges',
    body: { sourceExerciseSessionId, displayName },
  });
  return answer.token;
}
