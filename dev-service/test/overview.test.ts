import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { login } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

let standIn: RunningStandIn;
const tokens: Record<string, string> = {};

beforeAll(async () => {
  standIn = await startStandIn({});
  for (const name of ['rich', 'empty', 'ada']) {
    tokens[name] = (await login({ issuer: standIn.issuer, email: `${name}@quillo.test`, password: 'quillo-test' })).access_token;
  }
});
afterAll(async () => {
  await standIn?.stop();
});

async function get(learner: string, path: string) {
  const response = await fetch(`${standIn.origin}${path}`, { headers: { authorization: `Bearer ${tokens[learner]}` } });
  return { status: response.status, body: (await response.json()) as { data?: any; error?: any } };
}

describe('overview learners', () => {
  it('fills every overview figure for the rich learner', async () => {
    const stats = (await get('rich', '/v1/user-vocabularies/stats')).body.data;
    expect(stats.totalWords).toBe(40);
    expect(stats.contextDistribution).toHaveLength(6);
    expect(stats.sourceDistribution.length).toBeGreaterThan(5);
    const exercise = (await get('rich', '/v1/exercises/stats')).body.data;
    expect(exercise.memoryBands).toEqual({ learning: 60, settling: 20, settled: 40 });
    const duels = (await get('rich', '/v1/challenges?limit=2')).body.data;
    expect(duels.challenges).toHaveLength(2);
    expect(duels.total).toBe(4);
    const preferences = (await get('rich', '/v1/preferences')).body.data;
    expect(preferences.completedTours).toEqual([]);
  });

  it('answers empty figures, no level and no duels for the empty learner', async () => {
    const stats = (await get('empty', '/v1/user-vocabularies/stats')).body.data;
    expect(stats).toMatchObject({ totalWords: 0, vocabularyLevel: null, cefrDistribution: [], contextDistribution: [] });
    expect(stats.learnerTitle).toBeUndefined();
    expect((await get('empty', '/v1/exercises/stats')).body.data.accuracyTrend).toEqual([]);
    expect((await get('empty', '/v1/challenges')).body.data).toEqual({ challenges: [], total: 0 });
  });

  it('refuses a limit out of range and keeps the general users past every tour', async () => {
    for (const limit of ['0', '101', 'x']) {
      const answer = await get('ada', `/v1/challenges?limit=${limit}`);
      expect(answer.status).toBe(400);
      expect(answer.body.error.errorCode).toBe('common.validation');
    }
    expect((await get('ada', '/v1/preferences')).body.data.completedTours).toEqual(['home-v4', 'statistics-v1', 'practices-v4', 'vocabulary-v4', 'vocabulary-detail-v1', 'profile-v2']);
  });
});
