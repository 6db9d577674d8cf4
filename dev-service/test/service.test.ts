import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { login } from './support/login.ts';
import { HANG_MS } from './support/limits.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

let standIn: RunningStandIn;
let token: string;
let newcomerToken: string;

beforeAll(async () => {
  standIn = await startStandIn({ STREAM_FRAME_DELAY_MS: '1' });
  token = (await login({ issuer: standIn.issuer, email: 'ada@quillo.test', password: 'quillo-test' })).access_token;
  newcomerToken = (await login({ issuer: standIn.issuer, email: 'new@quillo.test', password: 'quillo-test' })).access_token;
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
  const text = await response.text();
  const isJson = response.headers.get('content-type')?.includes('application/json') && text;
  return { status: response.status, headers: response.headers, text, json: isJson ? (JSON.parse(text) as any) : undefined };
}

describe('bearer validation', () => {
  it.each([
    ['no token', null],
    ['a token that is not a JWT', 'opaque'],
    ['a JWT with a forged signature', `${token?.split('.').slice(0, 2).join('.')}.AAAA`],
  ])('answers 401 with the error envelope for %s', async (_name, bearer) => {
    const answer = await call('GET', '/v1/preferences', undefined, bearer ?? null);
    expect(answer.status).toBe(401);
    expect(answer.json).toEqual({
      error: { errorCode: 'common.unauthorized', params: {}, message: expect.any(String), code: 401 },
    });
  });

  it('answers CORS for the desktop scheme origin on the service', async () => {
    const answer = await call('GET', '/v1/preferences', undefined, token, { origin: 'quillo-app://localhost' });
    expect(answer.headers.get('access-control-allow-origin')).toBe('quillo-app://localhost');
  });
});

describe('preferences, profiles and onboarding', () => {
  it('reads and patches preferences, and a new target language switches the default profile', async () => {
    expect((await call('GET', '/v1/preferences')).json.data).toMatchObject({ targetLanguage: 'en', themeMode: 'system' });
    const patched = await call('PATCH', '/v1/preferences', { themeMode: 'dark', targetLanguage: 'de' });
    expect(patched.json.data).toMatchObject({ themeMode: 'dark', targetLanguage: 'de' });
    const profiles = (await call('GET', '/v1/preferences/profiles')).json.data as Array<{ targetLanguage: string; isDefault: boolean }>;
    expect(profiles.filter((profile) => profile.isDefault).map((profile) => profile.targetLanguage)).toEqual(['de']);
    await call('PATCH', '/v1/preferences', { targetLanguage: 'en' });
  });

  it('refuses unknown preference fields without changing anything', async () => {
    const answer = await call('PATCH', '/v1/preferences', { themeMode: 'light', isAdmin: true });
    expect(answer.status).toBe(400);
    expect(answer.json.error.errorCode).toBe('common.validation');
    expect((await call('GET', '/v1/preferences')).json.data.themeMode).not.toBe('light');
  });

  it('serves onboarding options and completes the onboarding of a new learner', async () => {
    const options = (await call('GET', '/v1/onboarding/options', undefined, newcomerToken)).json.data;
    expect(options.targetLanguages.length).toBeGreaterThan(0);
    expect(options.belowThresholdLevels).toContain('a2');
    expect((await call('GET', '/v1/preferences', undefined, newcomerToken)).json.data.onboardingCompletedAt).toBeNull();

    const incomplete = await call('POST', '/v1/onboarding', { country: 'DE', nativeLanguage: 'de' }, newcomerToken);
    expect(incomplete.status).toBe(400);
    expect(incomplete.json.error).toMatchObject({ errorCode: 'onboarding.field.required', params: { field: 'targetLanguage' } });

    const done = await call('POST', '/v1/onboarding', {
      country: 'DE', nativeLanguage: 'de', targetLanguage: 'fr', proficiencyLevel: 'b1', learningPurposes: ['reading'],
      leaderboardOptIn: false, timezone: 'Europe/Berlin', colorPalette: 'ink',
    }, newcomerToken);
    expect(done.json.data.onboardingCompletedAt).toEqual(expect.any(String));
    expect((await call('GET', '/v1/preferences/profiles', undefined, newcomerToken)).json.data).toEqual([
      expect.objectContaining({ targetLanguage: 'fr', isDefault: true }),
    ]);

    // The test aid answers the body exactly as sent, key order included, and the reset undoes the onboarding.
    const recorded = await call('GET', '/dev/learners/new%40quillo.test/onboarding-submission', undefined, null);
    expect(Object.keys(recorded.json.data)).toEqual([
      'country', 'nativeLanguage', 'targetLanguage', 'proficiencyLevel', 'learningPurposes', 'leaderboardOptIn', 'timezone', 'colorPalette',
    ]);
    expect((await call('POST', '/dev/learners/new@quillo.test/reset-onboarding', undefined, null)).status).toBe(204);
    expect((await call('GET', '/v1/preferences', undefined, newcomerToken)).json.data.onboardingCompletedAt).toBeNull();
    expect((await call('GET', '/v1/preferences/profiles', undefined, newcomerToken)).json.data).toEqual([]);
    expect((await call('GET', '/dev/learners/new@quillo.test/onboarding-submission', undefined, null)).status).toBe(404);
    expect((await call('POST', '/dev/learners/nobody@quillo.test/reset-onboarding', undefined, null)).status).toBe(404);
  });

  it('registers the current device session', async () => {
    const answer = await call('PUT', '/v1/sessions/current', { deviceName: 'Quillo desktop', deviceType: 'desktop', osName: 'Linux' });
    expect(answer.json.data).toMatchObject({ deviceName: 'Quillo desktop', isCurrent: true });
    expect((await call('GET', '/v1/sessions')).json.data).toHaveLength(1);
  });
});

describe('vocabulary', () => {
  it('pages the list with pagination', async () => {
    const first = (await call('GET', '/v1/user-vocabularies?page=1&limit=20')).json;
    expect(first.data).toHaveLength(20);
    expect(first.pagination).toMatchObject({ page: 1, limit: 20 });
    const second = (await call('GET', '/v1/user-vocabularies?page=2&limit=20')).json;
    expect(second.data.length).toBe(first.pagination.total - 20);
  });

  it('filters by repeated keys and by createdAt[gte]', async () => {
    const levels = (await call('GET', '/v1/user-vocabularies?cefrLevel=C1&cefrLevel=C2&limit=100')).json.data as Array<{ vocabulary: { cefrLevel: string } }>;
    expect(levels.length).toBeGreaterThan(0);
    expect(new Set(levels.map((entry) => entry.vocabulary.cefrLevel))).toEqual(new Set(['C1', 'C2']));
    const since = new Date(Date.now() - 60 * 60 * 1000).toISOString();
    const recent = (await call('GET', `/v1/user-vocabularies?${encodeURIComponent('createdAt[gte]')}=${encodeURIComponent(since)}&limit=100`)).json.data as Array<{ createdAt: string }>;
    expect(recent.length).toBeGreaterThanOrEqual(3);
    expect(recent.every((entry) => entry.createdAt >= since)).toBe(true);
    expect((await call('GET', '/v1/user-vocabularies?createdAt[gte]=yesterday')).status).toBe(400);
  });

  it('saves a word, reads it back, counts it and deletes it', async () => {
    const before = (await call('GET', '/v1/user-vocabularies/stats')).json.data.totalWords as number;
    const saved = await call('POST', '/v1/vocabularies', {
      lemma: 'lucid', language: 'en', definition: 'Clear.', captureSource: { captureSurface: 'desktop', sourceHost: 'example.org', sourcePlatform: 'other' },
    });
    expect(saved.status).toBe(201);
    const id = saved.json.data.id as string;
    expect((await call('GET', `/v1/user-vocabularies/${id}`)).json.data).toMatchObject({ sourceHost: 'example.org', vocabulary: { lemma: 'lucid' } });
    expect((await call('GET', '/v1/user-vocabularies/stats')).json.data.totalWords).toBe(before + 1);
    expect((await call('DELETE', `/v1/user-vocabularies/${id}`)).status).toBe(204);
    const gone = await call('GET', `/v1/user-vocabularies/${id}`);
    expect(gone.status).toBe(404);
    expect(gone.json.error.errorCode).toBe('vocabulary.vocabulary.not_found');
  });

  it('refuses a save without a lemma and counts only existing ids in a bulk delete', async () => {
    expect((await call('POST', '/v1/vocabularies', { language: 'en' })).status).toBe(400);
    const ids = ((await call('GET', '/v1/user-vocabularies?limit=2')).json.data as Array<{ id: string }>).map((entry) => entry.id);
    const answer = await call('POST', '/v1/user-vocabularies/bulk-delete', { ids: [...ids, 'uv-missing'] });
    expect(answer.json.data).toEqual({ deleted: 2 });
  });
});

describe('lexicon analysis', () => {
  const stream = (word: string, selectedText = `Text with ${word} in it ${Math.random()}`) =>
    call('POST', '/v1/lexicons/analyze/stream', { word, selectedText }, token, { accept: 'text/event-stream' });

  it('streams partial frames then a final frame built from the lexicon', async () => {
    const answer = await stream('Serendipity', 'What a serendipity!');
    expect(answer.headers.get('content-type')).toContain('text/event-stream');
    const events = [...answer.text.matchAll(/^event: (\w+)$/gm)].map((match) => match[1]);
    expect(events).toEqual(['partial', 'partial', 'partial', 'final']);
    const final = JSON.parse(/event: final\ndata: (.*)\n\n$/.exec(answer.text)?.[1] ?? 'null');
    expect(final).toMatchObject({ lemma: 'serendipity', cefrLevel: 'C1', sourceText: 'What a serendipity!' });
    const plain = await call('POST', '/v1/lexicons/analyze', { word: 'Serendipity', selectedText: 'What a serendipity!' });
    expect(plain.json.data).toEqual(final);
  });

  it.each([
    ['~no-body', (a: Awaited<ReturnType<typeof call>>) => expect(a.status).toBe(204)],
    ['~no-final', (a: Awaited<ReturnType<typeof call>>) => expect(a.text).not.toContain('event: final')],
    ['~error-frame', (a: Awaited<ReturnType<typeof call>>) => expect(a.text).toMatch(/event: error[\s\S]*event: final/)],
    ['~unterminated', (a: Awaited<ReturnType<typeof call>>) => expect(a.text.endsWith('}')).toBe(true)],
    ['~bad-json', (a: Awaited<ReturnType<typeof call>>) => expect(a.text).toContain('data: {not json')],
    ['~502', (a: Awaited<ReturnType<typeof call>>) => expect([a.status, a.headers.get('content-type')]).toEqual([502, 'text/html'])],
  ])('misbehaves on request: %s', async (word, check) => {
    check(await stream(word));
  });

  it('refuses the first stream of a "~401-first" text, then answers it', async () => {
    expect((await stream('~401-first', 'key-1')).status).toBe(401);
    expect((await stream('~401-first', 'key-1')).status).toBe(200);
  });

  it('refuses a lookup without a word', async () => {
    const answer = await call('POST', '/v1/lexicons/analyze', { selectedText: 'x' });
    expect(answer.status).toBe(400);
    expect(answer.json.error.code).toBe(400);
  });
});

describe('an answer withheld after its headers', () => {
  it('breaks off when its tag is cut: the status came, the body fails; another tag stays held until it is cut', async () => {
    const withheld = (tag?: string) =>
      fetch(`${standIn.origin}/v1/preferences`, {
        headers: { authorization: `Bearer ${token}`, 'x-stand-in-withhold': 'after-headers', ...(tag ? { 'x-stand-in-withhold-tag': tag } : {}) },
        signal: AbortSignal.timeout(HANG_MS),
      });
    const [cut, other] = await Promise.all([withheld('cut-me'), withheld('keep-me')]);
    expect(cut.status).toBe(200);
    const body = cut.text();
    body.catch(() => undefined);

    expect((await call('POST', '/dev/withheld-answers/cut?tag=cut-me')).json).toEqual({ data: { cut: 1 } });
    await expect(body).rejects.toThrow();
    // Cut once, it is gone: a second cut finds nothing, and the other tag was never touched.
    expect((await call('POST', '/dev/withheld-answers/cut?tag=cut-me')).json).toEqual({ data: { cut: 0 } });
    expect((await call('POST', '/dev/withheld-answers/cut?tag=keep-me')).json).toEqual({ data: { cut: 1 } });
    await expect(other.text()).rejects.toThrow();
    expect((await call('POST', '/dev/withheld-answers/cut')).status).toBe(400);
  });
});
