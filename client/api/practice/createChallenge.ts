import { IntentKeys, requestData, type ApiClient } from '../core';
import { CREATED_CHALLENGE } from './schemas';

// Outlives the screen that asked: a press after a lost answer, from any screen, names the same duel.
const challengeIntents = new IntentKeys();

/** Makes a duel of a finished session; answers the duel's public token. */
export function createChallenge(client: ApiClient, sourceExerciseSessionId: string, displayName: string): Promise<string> {
  const body = { sourceExerciseSessionId, displayName };
  return challengeIntents.runOnce(JSON.stringify(body), (idempotencyKey) =>
    requestData(client, { method: 'POST', path: '/v1/challenges', body, idempotencyKey }, CREATED_CHALLENGE),
  );
}
