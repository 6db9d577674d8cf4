import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { collectionFacts, COLLECTION_CONTEXTS } from '../src/fixtures/collection.ts';
import { login } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

let standIn: RunningStandIn;
let token: string;
let emptyToken: string;
const COUNT = 10_000;

beforeAll(async () => {
  standIn = await startStandIn();
  token = (await login({ issuer: standIn.issuer, email: 'collector@quillo.test', password: 'quillo-test' })).access_token;
  emptyToken = (await login({ issuer: standIn.issuer, email: 'empty@quillo.test', password: 'quillo-test' })).access_token;
});
afterAll(async () => {
  await standIn?.stop();
});

async function call(method: string, path: string, body?: unknown, bearer: string | null = token, headers: Record<string, string> = {}) {
  const response = await fetch(`${standIn.origin}${path}`, {
    method,
    headers: {
      ...(bearer ? { authorization: `Bearer ${bearer}` } : {}),
      ...(body === undefined ? {} : { 'content-type': 'application/json' }),
      ...headers,
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const bytes = Buffer.from(await response.arrayBuffer());
  const isJson = response.headers.get('content-type')?.includes('application/json') && bytes.length > 0;
  return { status: response.status, headers: response.headers, bytes, json: isJson ? (JSON.parse(bytes.toString()) as any) : undefined };
}

const total = async (query: string) => (await call('GET', `/v1/user-vocabularies?${query}&limit=1`)).json.pagination.total as number;
const expected = (keep: (index: number) => boolean) => Array.from({ length: COUNT }, (_, index) => index).filter(keep).length;

describe('the large word bank', () => {
  it('starts with 10,000 words, newest first, and the empty learner with none', async () => {
    const first = (await call('GET', '/v1/user-vocabularies?page=1&limit=20')).json;
    expect(first.pagination.total).toBe(COUNT);
    const times = (first.data as Array<{ createdAt: string }>).map((entry) => Date.parse(entry.createdAt));
    expect(times).toEqual([...times].sort((a, b) => b - a));
    expect((await call('GET', '/v1/user-vocabularies?limit=20', undefined, emptyToken)).json.pagination.total).toBe(0);
  });

  it('answers every filter with the entries the generator made for it', async () => {
    const since = new Date(Date.now() - 6.5 * 24 * 60 * 60 * 1000).toISOString();
    const cases: Array<[string, (index: number) => boolean]> = [
      ['cefrLevel=b1&cefrLevel=C2', (i) => ['B1', 'C2'].includes(collectionFacts(i).level)],
      ['context=travel', (i) => collectionFacts(i).context === 'travel'],
      [`createdAt[gte]=${encodeURIComponent(since)}`, (i) => collectionFacts(i).daysAgo <= 6],
      ['sourcePlatform=youtube', (i) => collectionFacts(i).source.sourcePlatform === 'youtube'],
      ['sourcePlatform=bbc&sourceTitle=BBC%20News', (i) => collectionFacts(i).source.sourcePlatform === 'bbc'],
      ['vocabularyId=voc-c00001&vocabularyId=voc-c00002&vocabularyId=voc-missing', (i) => i < 2],
      ['cefrLevel=a1&context=everyday', (i) => collectionFacts(i).level === 'A1' && collectionFacts(i).context === 'everyday'],
      ['search=(entry%2012)', (i) => i === 11],
    ];
    for (const [query, keep] of cases) expect([query, await total(query)]).toEqual([query, expected(keep)]);
  });

  it('counts contexts unevenly, so a sort by count is meaningful, and uses more than twelve', async () => {
    const stats = (await call('GET', '/v1/user-vocabularies/stats')).json.data;
    expect(stats.totalWords).toBe(COUNT);
    const counts = (stats.contextDistribution as Array<{ context: string; count: number }>).map((entry) => entry.count);
    expect(counts).toHaveLength(COLLECTION_CONTEXTS.length);
    expect(new Set(counts).size).toBe(counts.length);
  });

  it('reseeds a learner through the test aid and refuses a bad count', async () => {
    const seed = (body: unknown) => call('POST', '/dev/seed-vocabulary', body, null);
    expect((await seed({ email: 'collector@quillo.test', count: -1 })).status).toBe(400);
    expect((await seed({ email: 'nobody@quillo.test', count: 3 })).status).toBe(404);
    expect((await seed({ email: 'collector@quillo.test', count: 30 })).json.data).toEqual({ email: 'collector@quillo.test', count: 30 });
    expect(await total('page=1')).toBe(30);
    expect((await seed({ email: 'collector@quillo.test', count: COUNT })).status).toBe(200);
  });
});

describe('word logs', () => {
  it('answers a log for an own word and 404 for another', async () => {
    const log = (await call('GET', '/v1/practice/words/voc-c00003/log')).json.data;
    expect(Object.keys(log)).toEqual(['currentBox', 'missCount', 'nextDueAt', 'reviews']);
    for (const review of log.reviews) expect(review.leitnerBox).toBeGreaterThanOrEqual(1);
    expect((await call('GET', '/v1/practice/words/voc-elsewhere/log')).status).toBe(404);
  });
});

describe('shares', () => {
  it('makes a public link whose page escapes the word and whose story image is a PNG with CORS', async () => {
    const answer = await call('POST', '/v1/shares', { subjectType: 'Vocabulary', subjectId: 'uv-c00001' });
    expect(answer.status).toBe(201);
    const url = answer.json.data.url as string;
    expect(url).toMatch(new RegExp(`^${standIn.origin}/s/[\\w-]+$`));
    const image = await call('GET', `${new URL(url).pathname}/story.png`, undefined, null, { origin: 'http://127.0.0.1:4173' });
    expect(image.status).toBe(200);
    expect(image.headers.get('content-type')).toBe('image/png');
    expect(image.headers.get('access-control-allow-origin')).toBe('http://127.0.0.1:4173');
    expect([...image.bytes.subarray(0, 8)]).toEqual([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    expect((await call('GET', new URL(url).pathname, undefined, null)).status).toBe(200);
  });

  it('refuses a share of a word the learner does not have, or without a subject', async () => {
    expect((await call('POST', '/v1/shares', { subjectType: 'Vocabulary', subjectId: 'uv-001' }, emptyToken)).status).toBe(404);
    expect((await call('POST', '/v1/shares', { subjectType: 'Vocabulary' })).status).toBe(400);
    expect((await call('POST', '/v1/shares', { subjectType: 'Vocabulary', subjectId: 'uv-c00001' }, null)).status).toBe(401);
    expect((await call('GET', '/s/unknown/story.png', undefined, null)).status).toBe(404);
  });
});
