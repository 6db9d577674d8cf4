import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { callService } from './support/call.ts';
import { login } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

let standIn: RunningStandIn;

beforeAll(async () => {
  standIn = await startStandIn();
});
afterAll(async () => {
  await standIn?.stop();
});

function call(method: string, path: string, body?: unknown, bearer: string | null = null) {
  return callService(standIn.origin, method, path, body, bearer);
}

async function newLearner(options: Record<string, unknown> = {}) {
  const created = await call('POST', '/dev/board/learners', options);
  expect(created.status).toBe(201);
  const { email, password } = created.json.data as { email: string; password: string };
  const token = (await login({ issuer: standIn.issuer, email, password })).access_token;
  return { email, token };
}

async function completedSession(email: string, types = ['Flashcard', 'MultipleChoice']) {
  const created = await call('POST', '/dev/practice/sessions', { email, types, status: 'Completed' });
  expect(created.status).toBe(201);
  return created.json.data.id as string;
}

describe('exercise statistics', () => {
  it('count the bands by box and agree with the word ids of each band', async () => {
    const { token } = await newLearner({ words: 26 });
    const stats = (await call('GET', '/v1/exercises/stats', undefined, token)).json.data;
    const { learning, settling, settled } = stats.memoryBands;
    expect(learning + settling + settled).toBe(26);
    for (const band of ['learning', 'settling', 'settled'] as const) {
      const ids = (await call('GET', `/v1/practice/words/ids?group=${band}`, undefined, token)).json.data.vocabularyIds;
      expect(ids).toHaveLength(stats.memoryBands[band]);
    }
    const boxes = (group: string) =>
      call('GET', `/v1/practice/words?group=${group}&limit=100`, undefined, token).then(({ json }) =>
        new Set((json.data.words as { leitnerBox: number }[]).map((word) => word.leitnerBox)),
      );
    expect([...(await boxes('learning'))].sort()).toEqual([1, 2]);
    expect([...(await boxes('settling'))].sort()).toEqual([3, 4]);
    expect([...(await boxes('settled'))]).toEqual([5]);
    expect(stats.weeklyProgress).toHaveLength(7);
    expect(Date.parse(stats.nextDueAt)).toBeGreaterThan(Date.now());
  });

  it('are empty for a learner without words, whose queue has nothing due', async () => {
    const { token } = await newLearner({ words: 0 });
    const stats = (await call('GET', '/v1/exercises/stats', undefined, token)).json.data;
    expect(stats).toMatchObject({ rescuedCount: 0, quickPracticeWordCount: 0, nextDueAt: null, memoryBands: { learning: 0, settling: 0, settled: 0 } });
    const queue = (await call('GET', '/v1/practice/queue', undefined, token)).json.data;
    expect(queue).toMatchObject({ dueWordCount: 0, items: [], nextDueAt: null });
  });
});

describe('board test controls', () => {
  it('hold a queue in preparation until told it is ready', async () => {
    const { email, token } = await newLearner({ queue: 'preparing' });
    const before = (await call('GET', '/v1/practice/queue', undefined, token)).json.data;
    expect(before.dueWordCount).toBeGreaterThan(0);
    expect(before.items).toEqual([]);
    await call('POST', '/dev/board/queue-ready', { email });
    const after = (await call('GET', '/v1/practice/queue', undefined, token)).json.data;
    expect(after.items).toHaveLength(after.dueWordCount);
  });

  it.each([
    [{ words: -1 }],
    [{ words: 1.5 }],
    [{ words: 100_000 }],
    [{ queue: 'sideways' }],
  ])('refuse %j', async (body) => {
    expect((await call('POST', '/dev/board/learners', body)).status).toBe(400);
  });
});

it('lists a band of several hundred ids sent as repeated vocabularyId values', async () => {
  const { token } = await newLearner({ words: 2000 });
  const ids = (await call('GET', '/v1/practice/words/ids?group=learning', undefined, token)).json.data.vocabularyIds as string[];
  const query = ids.map((id) => `vocabularyId=${encodeURIComponent(id)}`).join('&');
  // Past Node's default limit for a request head.
  expect(query.length).toBeGreaterThan(16 * 1024);
  const listed = await call('GET', `/v1/user-vocabularies?limit=20&${query}`, undefined, token);
  expect(listed.status).toBe(200);
  expect(listed.json.pagination.total).toBe(ids.length);
});

describe('challenges', () => {
  it('answer 404 by session until made, then reuse one token while it lives', async () => {
    const { email, token } = await newLearner();
    const session = await completedSession(email);
    expect((await call('GET', `/v1/challenges/by-session/${session}`, undefined, token)).status).toBe(404);
    const first = await call('POST', '/v1/challenges', { sourceExerciseSessionId: session, displayName: 'Ada' }, token);
    const second = await call('POST', '/v1/challenges', { sourceExerciseSessionId: session, displayName: 'Ada' }, token);
    expect(first.status).toBe(201);
    expect(second.json.data.token).toBe(first.json.data.token);
    const bySession = (await call('GET', `/v1/challenges/by-session/${session}`, undefined, token)).json.data;
    expect(bySession).toMatchObject({ token: first.json.data.token, isExpired: false, opponents: [] });
  });

  it('expire unanswered after 24 hours and are then replaced, never revived', async () => {
    const { email, token } = await newLearner();
    const session = await completedSession(email);
    const old = (await call('POST', '/v1/challenges', { sourceExerciseSessionId: session, displayName: 'Ada' }, token)).json.data.token;
    await call('POST', `/dev/practice/challenges/${old}/age`, { hours: 23 });
    expect((await call('GET', `/v1/challenges/by-session/${session}`, undefined, token)).json.data.isExpired).toBe(false);
    await call('POST', `/dev/practice/challenges/${old}/age`, { hours: 2 });
    expect((await call('GET', `/v1/challenges/by-session/${session}`, undefined, token)).json.data.isExpired).toBe(true);
    expect((await call('GET', `/challenge/${old}`)).status).toBe(410);

    const fresh = (await call('POST', '/v1/challenges', { sourceExerciseSessionId: session, displayName: 'Ada' }, token)).json.data.token;
    expect(fresh).not.toBe(old);
    const sent = (await call('GET', '/v1/challenges?limit=10', undefined, token)).json.data;
    expect(sent.total).toBe(2);
    expect((sent.challenges as { token: string; isExpired: boolean }[]).map((challenge) => [challenge.token, challenge.isExpired])).toEqual([
      [fresh, false],
      [old, true],
    ]);
  });

  it('refuse a practice of phrases only with the known error', async () => {
    const { email, token } = await newLearner();
    const session = await completedSession(email, ['PhraseRecognition']);
    const answer = await call('POST', '/v1/challenges', { sourceExerciseSessionId: session, displayName: 'Ada' }, token);
    expect(answer.status).toBe(422);
    expect(answer.json.error.errorCode).toBe('challenge.source_session.no_word_items');
  });

  it('open a public page that shows the board with every name escaped', async () => {
    const { email, token } = await newLearner();
    const session = await completedSession(email);
    const made = await call('POST', '/v1/challenges', { sourceExerciseSessionId: session, displayName: '<b>Ada</b>' }, token);
    const link = made.json.data.token as string;
    await call('POST', `/dev/practice/challenges/${link}/opponents`, { displayName: 'Bo "B" & co', score: 70 });
    const page = await call('GET', `/challenge/${encodeURIComponent(link)}`);
    expect(page.status).toBe(200);
    expect(page.text).toContain('&#60;b&#62;Ada&#60;/b&#62;');
    expect(page.text).toContain('Bo &#34;B&#34; &#38; co: 70%');
    expect(page.text).not.toContain('<b>Ada');
    expect((await call('GET', '/challenge/unknown-token')).status).toBe(404);
  });
});
