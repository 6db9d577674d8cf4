import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  HOSTILE_MARKUP,
  HOSTILE_URL,
  hostileSettingFromEnvironment,
  rewriteAnswerText,
  type HostileWay,
} from '../src/service/hostileAnswers.ts';
import { callService } from './support/call.ts';
import { login } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

const ANSWER = {
  data: {
    id: 'uv-1',
    count: 2,
    formal: false,
    example: null,
    note: '',
    tags: [],
    completedTours: ['home', 'stats'],
    avatarUrl: 'https://cdn.example/a.png',
    source: 'see https://example.org',
    website: 'http://example.org',
    items: [{ text: 'Hi', position: 0, done: true }],
    onboardingCompletedAt: '2026-01-02T00:00:00Z',
  },
  pagination: { page: 1, limit: 20, total: 1 },
};

const M = HOSTILE_MARKUP;

describe('rewritten answers', () => {
  it.each<[HostileWay, Record<string, unknown>]>([
    [
      'nulls',
      {
        id: null,
        count: null,
        formal: null,
        example: null,
        note: null,
        tags: [],
        completedTours: [null, null],
        avatarUrl: null,
        source: null,
        website: null,
        items: [{ text: null, position: null, done: null }],
      },
    ],
    [
      'types',
      {
        id: 4,
        count: '2',
        formal: 'false',
        example: null,
        note: 0,
        tags: [],
        completedTours: 'home,stats',
        avatarUrl: 25,
        source: 23,
        website: 18,
        items: [{ text: 2, position: '0', done: 'true' }],
      },
    ],
    [
      'missing',
      {
        id: 'uv-1',
        count: 2,
        completedTours: ['home', 'stats'],
        avatarUrl: 'https://cdn.example/a.png',
        source: 'see https://example.org',
        website: 'http://example.org',
        items: [{ text: 'Hi', position: 0, done: true }],
      },
    ],
    [
      'markup',
      {
        id: `uv-1${M}`,
        count: 2,
        formal: false,
        example: null,
        note: M,
        tags: [],
        completedTours: [`home${M}`, `stats${M}`],
        avatarUrl: `https://cdn.example/a.png${M}`,
        source: `see https://example.org${M}`,
        website: `http://example.org${M}`,
        items: [{ text: `Hi${M}`, position: 0, done: true }],
      },
    ],
    [
      'urls',
      {
        ...ANSWER.data,
        avatarUrl: HOSTILE_URL,
        website: HOSTILE_URL,
      },
    ],
  ])('%s: rewrites every value under data, keeps the named members and the paging', (way, data) => {
    const rewritten = JSON.parse(rewriteAnswerText(JSON.stringify(ANSWER), { way, keep: new Set(['onboardingCompletedAt']) }));
    expect(rewritten).toEqual({ data: { ...data, onboardingCompletedAt: ANSWER.data.onboardingCompletedAt }, pagination: ANSWER.pagination });
  });

  it('leaves answers without data as they are', () => {
    const error = JSON.stringify({ error: { errorCode: 'common.not_found', message: 'x' } });
    expect(rewriteAnswerText(error, { way: 'nulls', keep: new Set() })).toBe(error);
    expect(rewriteAnswerText('not json', { way: 'nulls', keep: new Set() })).toBe('not json');
  });

  it('reads its environment switch, refusing an unknown way', () => {
    expect(hostileSettingFromEnvironment(undefined, 'x')).toBeNull();
    expect(hostileSettingFromEnvironment('urls', ' onboardingCompletedAt, id ,')).toEqual({
      way: 'urls',
      keep: new Set(['onboardingCompletedAt', 'id']),
    });
    expect(hostileSettingFromEnvironment('scripts', undefined)).toMatch(/HOSTILE_ANSWERS must be one of nulls, types/);
  });
});

describe('the switch of one learner', () => {
  let standIn: RunningStandIn;
  beforeAll(async () => {
    standIn = await startStandIn();
  });
  afterAll(() => standIn?.stop());

  const call = (method: string, path: string, body?: unknown, bearer: string | null = null) =>
    callService(standIn.origin, method, path, body, bearer);

  async function newLearner() {
    const { email, password } = (await call('POST', '/dev/board/learners', { words: 3 })).json.data as { email: string; password: string };
    return { email, token: (await login({ issuer: standIn.issuer, email, password })).access_token };
  }

  it('rewrites that learner’s answers alone, leaves error answers, and turns off again', async () => {
    const [hostile, other] = [await newLearner(), await newLearner()];
    const before = (await call('GET', '/v1/preferences', undefined, hostile.token)).json.data as { nativeLanguage: string; practiceModules: string[] };
    expect((await call('PUT', `/dev/hostile-answers/${hostile.email}`, { way: 'markup' })).status).toBe(204);

    const preferences = async (token: string) => (await call('GET', '/v1/preferences', undefined, token)).text;
    const rewritten = JSON.parse(await preferences(hostile.token)).data;
    expect(rewritten.nativeLanguage).toBe(`${before.nativeLanguage}${M}`);
    expect(rewritten.practiceModules).toEqual(before.practiceModules.map((module) => `${module}${M}`));
    expect(await preferences(other.token)).not.toContain('<img');
    const missing = await call('GET', '/v1/dialogues/no-such-dialogue', undefined, hostile.token);
    expect(missing.status).toBe(404);
    expect(missing.text).not.toContain('<img');

    expect((await call('DELETE', `/dev/hostile-answers/${hostile.email}`)).status).toBe(204);
    expect(await preferences(hostile.token)).not.toContain('<img');
  });

  it.each([
    [{ way: 'scripts' }, /way must be one of/],
    [{ way: 'nulls', keep: 'id' }, /keep must be a list/],
  ])('refuses %j', async (body, message) => {
    const answer = await call('PUT', '/dev/hostile-answers/someone@quillo.test', body);
    expect(answer.status).toBe(400);
    expect(answer.json.error.message).toMatch(message);
  });
});
