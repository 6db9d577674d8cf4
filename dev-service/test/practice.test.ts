import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { ITEM_FIXTURES, type Solution } from '../src/fixtures/practice.ts';
import { judgeAnswer } from '../src/service/practiceJudging.ts';
import type { UserVocabulary } from '../src/service/learners.ts';
import { PracticeStore } from '../src/service/practiceStore.ts';
import { callService } from './support/call.ts';
import { login } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

let standIn: RunningStandIn;
let token: string;

beforeAll(async () => {
  standIn = await startStandIn({ PRACTICE_PREPARE_STEP_MS: '300', PRACTICE_QUEUE_PREPARE_MS: '600' });
  token = (await login({ issuer: standIn.issuer, email: 'ada@quillo.test', password: 'quillo-test' })).access_token;
});
afterAll(async () => {
  await standIn?.stop();
});

function call(method: string, path: string, body?: unknown, bearer: string | null = token) {
  return callService(standIn.origin, method, path, body, bearer);
}

interface Item {
  id: string;
  position: number;
  type: string;
  prompt: Record<string, unknown>;
  answerKey?: { correctAnswer: string };
}

async function newSession(types: string[], extra: Record<string, unknown> = {}) {
  const created = await call('POST', '/dev/practice/sessions', { email: 'ada@quillo.test', types, ...extra }, null);
  expect(created.status).toBe(201);
  return created.json.data as { id: string; status: string; items: Item[] };
}

const attempt = (sessionId: string, itemId: string, submittedAnswer: unknown) =>
  call('POST', `/v1/exercises/sessions/${sessionId}/items/${itemId}/attempts`, { submittedAnswer, responseTimeMs: 900 });

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** A saved word as the service keeps it, with its analysis. */
function savedWord(lemma: string, savedAt: number, extra: Record<string, unknown> = {}): UserVocabulary {
  return {
    id: `uv-${lemma}`,
    vocabularyId: `voc-${lemma}`,
    profileId: 'profile',
    createdAt: new Date(savedAt).toISOString(),
    vocabulary: { lemma, definition: `What ${lemma} means.`, sourceText: `A sentence with ${lemma} in it.`, ...extra },
  };
}

describe('judging answers', () => {
  const text: Solution = { kind: 'text', answer: 'Look forward to' };
  const option: Solution = { kind: 'option', correctOptionId: 'opt-2' };
  const pairs: Solution = {
    kind: 'pairs',
    pairs: [
      { vocabularyId: 'a', correctValue: 'x' },
      { vocabularyId: 'b', correctValue: 'y' },
    ],
  };
  it.each([
    ['typed: trimmed, blanks collapsed, case-folded', text, { answer: '  look   FORWARD to ' }, true],
    ['typed: another word', text, { answer: 'look forward' }, false],
    ['typed: empty answer is wrong', text, { answer: '' }, false],
    ['typed: empty object is wrong', text, {}, false],
    ['typed: a number is wrong', text, { answer: 42 }, false],
    ['option: exact id', option, { selectedOptionId: 'opt-2' }, true],
    ['option: ids are not case-folded', option, { selectedOptionId: 'OPT-2' }, false],
    ['option: empty object', option, {}, false],
    ['pairs: all match in any order', pairs, { pairs: [{ vocabularyId: 'b', submittedValue: 'y' }, { vocabularyId: 'a', submittedValue: 'x' }] }, true],
    ['pairs: one wrong', pairs, { pairs: [{ vocabularyId: 'a', submittedValue: 'x' }, { vocabularyId: 'b', submittedValue: 'x' }] }, false],
    ['pairs: one missing', pairs, { pairs: [{ vocabularyId: 'a', submittedValue: 'x' }] }, false],
    ['pairs: malformed entry', pairs, { pairs: [null, { vocabularyId: 'b', submittedValue: 'y' }] }, false],
  ])('%s', (_case, solution, submitted, expected) => {
    expect(judgeAnswer(solution, submitted)).toBe(expected);
  });
});

describe('sessions', () => {
  it('serves a fixture for every exercise type with the fields its view reads', async () => {
    const session = await newSession(Object.keys(ITEM_FIXTURES));
    expect(session.items.map((item) => item.position)).toEqual(session.items.map((_, index) => index));
    const byType = Object.fromEntries(session.items.map((item) => [item.type, item]));
    expect(byType.Flashcard?.prompt).toMatchObject({ definition: expect.any(String), context: expect.any(String) });
    expect(byType.Hangman?.answerKey?.correctAnswer).toBe('reticent');
    expect(byType.LetterGrid?.answerKey?.correctAnswer).toBe('vivid');
    expect((byType.LetterGrid?.prompt.cells as string[]).length).toBe(9);
    expect(JSON.stringify(session)).not.toContain('solution');
  });

  it('moves a new current session Pending → Generating → Ready and keeps it as the current one', () => {
    // The timeline on the store's own clock: over HTTP a loaded machine can take longer than a step.
    const store = new PracticeStore({ prepareStepMs: 300, queuePrepareMs: 600 });
    const start = 1_000_000;
    const learner = store.of('new-learner', start);
    const source = { entries: [savedWord('lucid', start)], pickedKinds: [] };
    const current = store.currentSession(learner, source, start);
    if (!current.ok) throw new Error(current.failure.message);
    expect(current.value.status).toBe('Pending');
    const statusAt = (elapsed: number) => store.session(learner, current.value.id, start + elapsed)?.status;
    expect([statusAt(299), statusAt(300), statusAt(599), statusAt(600)]).toEqual(['Pending', 'Generating', 'Generating', 'Ready']);
    const later = store.currentSession(learner, source, start + 700);
    expect(later.ok && later.value.id).toBe(current.value.id);
  });

  it('shows a new current session getting ready over HTTP, in order, and writes another once it expired', async () => {
    // A learner without sessions yet, so the service has to write one.
    const fresh = (await call('POST', '/dev/board/learners', { words: 3 }, null)).json.data as { email: string; password: string };
    const learner = (await login({ issuer: standIn.issuer, ...fresh })).access_token;
    const first = await call('GET', '/v1/exercises/sessions/current', undefined, learner);
    expect(first.json.data.status).toBe('Pending');
    const seen = ['Pending'];
    while (seen.at(-1) !== 'Ready') {
      await sleep(50);
      const status = (await call('GET', `/v1/exercises/sessions/${first.json.data.id}`, undefined, learner)).json.data.status;
      if (status !== seen.at(-1)) seen.push(status);
    }
    // A slow poll may miss "Generating"; what it sees never goes back.
    expect(['Pending,Generating,Ready', 'Pending,Ready']).toContain(seen.join(','));
    const again = await call('GET', '/v1/exercises/sessions/current', undefined, learner);
    expect(again.json.data).toMatchObject({ id: first.json.data.id, status: 'Ready' });
    await call('POST', `/dev/practice/sessions/${first.json.data.id}/status`, { status: 'Expired' }, null);
    expect((await call('GET', '/v1/exercises/sessions/current', undefined, learner)).json.data.id).not.toBe(first.json.data.id);
  });

  it('judges attempts, accepts repeats, refuses an incomplete pass, then completes once', async () => {
    const session = await newSession(['MultipleChoice', 'Cloze', 'Matching']);
    const [choice, cloze, matching] = session.items as [Item, Item, Item];

    const wrong = await attempt(session.id, choice.id, { selectedOptionId: 'opt-1' });
    expect(wrong.status).toBe(201);
    expect(wrong.json.data).toEqual({ isCorrect: false, correctAnswer: { correctOptionId: 'opt-2' } });
    expect((await call('GET', `/v1/exercises/sessions/${session.id}`)).json.data.status).toBe('InProgress');

    const incomplete = await call('POST', `/v1/exercises/sessions/${session.id}/complete`);
    expect(incomplete.status).toBe(409);
    expect(incomplete.json.error).toMatchObject({ errorCode: 'exercises.session.incomplete_pass', params: { missing: 2 } });

    expect((await attempt(session.id, cloze.id, { answer: ' LUCID ' })).json.data.isCorrect).toBe(true);
    expect((await attempt(session.id, cloze.id, {})).json.data.isCorrect).toBe(false);
    const pairs = (matching.prompt.pairs as Array<{ vocabularyId: string; definition: string }>).map((pair) => ({
      vocabularyId: pair.vocabularyId,
      submittedValue: pair.definition,
    }));
    expect((await attempt(session.id, matching.id, { pairs })).json.data.isCorrect).toBe(true);

    const done = await call('POST', `/v1/exercises/sessions/${session.id}/complete`);
    expect(done.status).toBe(200);
    expect(done.json.data).toMatchObject({ sessionId: session.id, score: 33, countsTowardLeaderboard: true });
    const again = await call('POST', `/v1/exercises/sessions/${session.id}/complete`);
    expect(again.json.error.errorCode).toBe('exercises.session.not_in_progress');
    expect((await attempt(session.id, cloze.id, { answer: 'lucid' })).json.error.errorCode).toBe('exercises.session.not_in_progress');

    const result = await call('GET', `/v1/exercises/sessions/${session.id}/result`);
    expect(result.json.data.attempts).toHaveLength(3);
    expect((result.json.data.attempts as { exerciseItemId: string }[]).find((entry) => entry.exerciseItemId === cloze.id)).toMatchObject({
      isCorrect: false,
      submittedAnswer: {},
      correctAnswer: { correctAnswer: 'lucid' },
    });
    const log = (await call('GET', `/dev/practice/sessions/${session.id}/log`, undefined, null)).json.data;
    expect((log.events as { kind: string }[]).map((event) => event.kind)).toEqual(['attempt', 'attempt', 'attempt', 'attempt', 'complete']);
  });

  it('refuses to complete an expired session', async () => {
    const session = await newSession(['Cloze'], { status: 'Expired' });
    const answer = await call('POST', `/v1/exercises/sessions/${session.id}/complete`);
    expect(answer.status).toBe(409);
    expect(answer.json.error.errorCode).toBe('exercises.session.not_in_progress');
  });
});

describe('duels and the review queue', () => {
  it('answers 404 for a session without a duel, then the duel and its leaderboard', async () => {
    const session = await newSession(['Cloze']);
    expect((await call('GET', `/v1/challenges/by-session/${session.id}`)).status).toBe(404);
    await attempt(session.id, session.items[0]!.id, { answer: 'lucid' });
    await call('POST', `/v1/exercises/sessions/${session.id}/complete`);
    const created = await call('POST', '/v1/challenges', { sourceExerciseSessionId: session.id, displayName: 'Ada' });
    const duelToken = created.json.data.token as string;
    expect((await call('GET', `/v1/challenges/by-session/${session.id}`)).json.data).toMatchObject({ token: duelToken, yourScore: 100, itemCount: 1 });
    await call('POST', `/dev/practice/challenges/${duelToken}/opponents`, { displayName: 'Bo', score: 50 }, null);
    const board = (await call('GET', `/v1/challenges/${duelToken}`)).json.data.leaderboard;
    expect((board as { displayName: string; isCreator: boolean }[]).map((entry) => [entry.displayName, entry.isCreator])).toEqual([
      ['Ada', true],
      ['Bo', false],
    ]);
    expect((await call('GET', '/v1/challenges?limit=10')).json.data.total).toBeGreaterThan(0);
  });

  it('reports due words without items while preparing, and their items once prepared', async () => {
    // A queue held in preparation until the test ends it: how long a busy machine takes to
    // answer never decides what the first read finds.
    const held = (await call('POST', '/dev/board/learners', { words: 5, queue: 'preparing' }, null)).json.data as { email: string; password: string };
    const learner = (await login({ issuer: standIn.issuer, ...held })).access_token;
    const preparing = (await call('GET', '/v1/practice/queue', undefined, learner)).json.data;
    expect(preparing.dueWordCount).toBeGreaterThan(0);
    expect(preparing.items).toEqual([]);
    await call('POST', '/dev/board/queue-ready', { email: held.email }, null);
    const ready = (await call('GET', '/v1/practice/queue', undefined, learner)).json.data;
    expect(ready.items).toHaveLength(ready.dueWordCount);
  });

  it("ends a new learner's preparation by itself", async () => {
    const freshLogin = (await login({ issuer: standIn.issuer, email: 'brief@quillo.test', password: 'quillo-test' })).access_token;
    const queue = async () => (await call('GET', '/v1/practice/queue', undefined, freshLogin)).json.data as { dueWordCount: number; items: unknown[] };
    let read = await queue();
    while (read.items.length === 0) {
      await sleep(100);
      read = await queue();
    }
    expect(read.dueWordCount).toBeGreaterThan(0);
    expect(read.items).toHaveLength(read.dueWordCount);
  });
});

describe('fault switch', () => {
  it('drops the connection or answers an envelope for one path prefix only', async () => {
    const session = await newSession(['Cloze']);
    const prefix = `/v1/exercises/sessions/${session.id}/`;
    await call('POST', '/dev/faults', { pathPrefix: prefix, mode: 'drop' }, null);
    await expect(attempt(session.id, session.items[0]!.id, { answer: 'lucid' })).rejects.toThrow();
    expect((await call('GET', `/v1/exercises/sessions/${session.id}`)).status).toBe(200);
    await call('DELETE', `/dev/faults?pathPrefix=${encodeURIComponent(prefix)}`, undefined, null);

    await call('POST', '/dev/faults', { pathPrefix: prefix, mode: 'error', status: 503, errorCode: 'common.unavailable' }, null);
    const refused = await attempt(session.id, session.items[0]!.id, { answer: 'lucid' });
    expect(refused.status).toBe(503);
    expect(refused.json.error).toMatchObject({ errorCode: 'common.unavailable', code: 503 });
    await call('DELETE', '/dev/faults', undefined, null);
    expect((await attempt(session.id, session.items[0]!.id, { answer: 'lucid' })).status).toBe(201);
    expect((await call('GET', `/dev/practice/sessions/${session.id}/log`, undefined, null)).json.data.events).toHaveLength(1);
  });

  it('answers late, as usual, while a delay is switched on; a delay without a sensible length is refused', async () => {
    const session = await newSession(['Cloze']);
    const path = `/v1/exercises/sessions/${session.id}`;
    for (const delayMs of [0, -5, 1.5, 60_001, '300', undefined]) {
      expect((await call('POST', '/dev/faults', { pathPrefix: path, mode: 'delay', delayMs }, null)).status, String(delayMs)).toBe(400);
    }
    expect((await call('POST', '/dev/faults', { pathPrefix: path, mode: 'delay', delayMs: 300 }, null)).status).toBe(201);
    const started = Date.now();
    const late = await call('GET', path);
    expect(Date.now() - started).toBeGreaterThanOrEqual(300);
    expect(late.status).toBe(200);
    expect(late.json.data.id).toBe(session.id);
    await call('DELETE', '/dev/faults', undefined, null);
  });

  it('records what a delay held, in the order it came, and when its client gave up; lifting the faults forgets them', async () => {
    const session = await newSession(['Cloze']);
    const path = `/v1/exercises/sessions/${session.id}`;
    await call('POST', '/dev/faults', { pathPrefix: path, mode: 'delay', delayMs: 60_000 }, null);
    const held = async () => (await call('GET', '/dev/faults/held', undefined, null)).json.data as Array<Record<string, unknown>>;
    const given = new AbortController();
    const givenUp = fetch(`${standIn.origin}${path}`, { headers: { authorization: `Bearer ${token}` }, signal: given.signal }).catch(() => 'aborted');
    await expect.poll(async () => (await held()).length).toBe(1);
    const waiting = new AbortController();
    const stillWaiting = fetch(`${standIn.origin}${path}/log`, { signal: waiting.signal }).catch(() => 'aborted');
    await expect.poll(async () => (await held()).length).toBe(2);
    given.abort();
    expect(await givenUp).toBe('aborted');
    await expect.poll(async () => (await held())[0]?.givenUpAt).toEqual(expect.any(Number));

    const [first, second] = await held();
    expect(first).toMatchObject({ method: 'GET', path });
    expect(second).toMatchObject({ method: 'GET', path: `${path}/log`, givenUpAt: null });
    expect(first?.heldAt as number).toBeLessThanOrEqual(second?.heldAt as number);
    expect(second?.heldAt as number).toBeLessThanOrEqual(first?.givenUpAt as number);

    await call('DELETE', '/dev/faults', undefined, null);
    expect(await held()).toEqual([]);
    waiting.abort();
    expect(await stillWaiting).toBe('aborted');
  });
});
