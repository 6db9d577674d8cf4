import { requestData, type ApiClient } from '../core';
import type { ChallengeByToken } from './types';

export async function fetchChallengeByToken(client: ApiClient, token: string): Promise<ChallengeByToken> {
  const answer = await requestData<ChallengeByToken | undefined>(client, {
    method: 'GET',
    path: '/v1/challenges/{token}',
    pathValues: { token },
  });
  return { leaderboard: answer?.leaderboard ?? [] };
}
