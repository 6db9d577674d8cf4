import { requestData, type ApiClient } from '../core';
import { CHALLENGE_BY_TOKEN } from './schemas';
import type { ChallengeByToken } from './types';

export function fetchChallengeByToken(client: ApiClient, token: string): Promise<ChallengeByToken> {
  return requestData(client, { method: 'GET', path: '/v1/challenges/{token}', pathValues: { token } }, CHALLENGE_BY_TOKEN);
}
