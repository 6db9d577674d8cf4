import { randomUUID } from 'node:crypto';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { callService } from './support/call.ts';
import { HANG_MS } from './support/limits.ts';
import { login } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

let standIn: RunningStandIn;
let ada: string;
let talk: string;

beforeAll(async () => {
  standIn = await startStandIn();
  ada = (await login({ issuer: standIn.issuer, email: 'ada@quillo.test', password: 'quillo-test' })).access_token;
  talk = (await login({ issuer: standIn.issuer, email: 'talk@quillo.test', password: 'quillo-test' })).access_token;
});
afterAll(async () => {
  await standIn?.stop();
});

interface Sent {
  status: number;
  text: string;
  replayed: string | null;
}

async function post(path: string, body: unknown, options: { key?: string; bearer?: string; headers?: Record<string, string> } = {}): Promise<Sent> {
  const response = await fetch(`${standIn.origin}${path}`, {
    method: 'POST',
    headers: {
      authorization: `Bearer ${options.bearer ?? ada}`,
      'content-type': 'application/json',
      ...(options.key ? { 'idempotency-key': options.key } : {}),
      ...options.headers,
    },
    body: JSON.stringify(body),
  });
  return { status: response.status, text: await response.text(), replayed: response.headers.get('idempotent-replayed') };
}

/** A made-up lemma, so that each case counts only its own saves. */
const freshLemma = () => `zq${randomUUID().slice(0, 8)}`;

async function savedCount(lemma: string, bearer = ada): Promise<number> {
  const response = await fetch(`${standIn.origin}/v1/user-vocabularies?vocabularyId=voc-${lemma}&limit=100`, {
    headers: { authorization: `Bearer ${bearer}` },
  });
  return ((await response.json()) as { pagination: { total: number } }).pagination.total;
}

describe('Idempotency-Key on writes', () => {
  it('a repeated save with the same key answers the first answer and stores the word once', async () => {
    const lemma = freshLemma();
    const key = randomUUID();
    const first = await post('/v1/vocabularies', { lemma }, { key });
    const repeat = await post('/v1/vocabularies', { lemma }, { key });
    expect(first.status).toBe(201);
    expect(repeat).toEqual({ status: 201, text: first.text, replayed: 'true' });
    expect(await savedCount(lemma)).toBe(1);
  });

  it('repeats sent at once store the word once and all get the first answer', async () => {
    const lemma = freshLemma();
    const key = randomUUID();
    const answers = await Promise.all(Array.from({ length: 5 }, () => post('/v1/vocabularies', { lemma }, { key })));
    expect(new Set(answers.map((answer) => `${answer.status} ${answer.text}`)).size).toBe(1);
    expect(await savedCount(lemma)).toBe(1);
  });

  it.each([
    { case: 'without a key', keys: [undefined, undefined], saved: 2 },
    { case: 'with two different keys', keys: ['k-one', 'k-two'], saved: 2 },
  ])('two saves $case are two saves', async ({ keys, saved }) => {
    const lemma = freshLemma();
    const unique = randomUUID();
    for (const key of keys) expect((await post('/v1/vocabularies', { lemma }, { key: key && `${key}-${unique}` })).status).toBe(201);
    expect(await savedCount(lemma)).toBe(saved);
  });

  it('a key is the learner\'s own: another learner with the same key saves their own word', async () => {
    const lemma = freshLemma();
    const key = randomUUID();
    await post('/v1/vocabularies', { lemma }, { key });
    const other = await post('/v1/vocabularies', { lemma }, { key, bearer: talk });
    expect(other).toMatchObject({ status: 201, replayed: null });
    expect([await savedCount(lemma), await savedCount(lemma, talk)]).toEqual([1, 1]);
  });

  it('the same key with another body is refused and stores nothing', async () => {
    const key = randomUUID();
    const lemma = freshLemma();
    const other = freshLemma();
    await post('/v1/vocabularies', { lemma }, { key });
    const reused = await post('/v1/vocabularies', { lemma: other }, { key });
    expect(reused.status).toBe(422);
    expect(JSON.parse(reused.text)).toMatchObject({ error: { errorCode: 'common.idempotency_key_reused' } });
    expect(await savedCount(other)).toBe(0);
  });

  it('a repeated delete with the same key answers the first 204 and removes nothing more', async () => {
    const lemma = freshLemma();
    const saved = JSON.parse((await post('/v1/vocabularies', { lemma })).text) as { data: { id: string } };
    const key = randomUUID();
    const remove = () =>
      fetch(`${standIn.origin}/v1/user-vocabularies/${saved.data.id}`, {
        method: 'DELETE',
        headers: { authorization: `Bearer ${ada}`, 'idempotency-key': key },
      });
    const first = await remove();
    const repeat = await remove();
    expect([first.status, repeat.status, repeat.headers.get('idempotent-replayed')]).toEqual([204, 204, 'true']);
    expect(await savedCount(lemma)).toBe(0);
  });

  it('a refusal is repeated as it was; a key over 255 characters is refused', async () => {
    const key = randomUUID();
    const first = await post('/v1/vocabularies', { lemma: '' }, { key });
    expect(first.status).toBe(400);
    expect(await post('/v1/vocabularies', { lemma: '' }, { key })).toEqual({ ...first, replayed: 'true' });
    expect((await post('/v1/vocabularies', { lemma: freshLemma() }, { key: 'k'.repeat(256) })).status).toBe(400);
  });

  /** A write of each kind the client retries after a lost answer, and how many of it the stand-in stored. */
  const lostWrites = [
    {
      kind: 'a word save',
      async make() {
        const lemma = freshLemma();
        return { path: '/v1/vocabularies', body: { lemma }, stored: () => savedCount(lemma) };
      },
    },
    {
      kind: 'a practice answer',
      async make() {
        const created = await callService(standIn.origin, 'POST', '/dev/practice/sessions', { email: 'ada@quillo.test', types: ['MultipleChoice'] });
        const session = created.json.data as { id: string; items: Array<{ id: string }> };
        const itemId = session.items[0]!.id;
        return {
          path: `/v1/exercises/sessions/${session.id}/items/${itemId}/attempts`,
          body: { submittedAnswer: { selectedOptionId: 'opt-1' }, responseTimeMs: 900 },
          stored: async () => {
            const log = await callService(standIn.origin, 'GET', `/dev/practice/sessions/${session.id}/log`);
            return (log.json.data.events as Array<{ kind: string; itemId?: string }>).filter((event) => event.kind === 'attempt' && event.itemId === itemId).length;
          },
        };
      },
    },
    {
      kind: 'a share link',
      async make() {
        const saved = JSON.parse((await post('/v1/vocabularies', { lemma: freshLemma() })).text) as { data: { id: string } };
        const subjectId = saved.data.id;
        return {
          path: '/v1/shares',
          body: { subjectType: 'Vocabulary', subjectId },
          stored: async () => (await callService(standIn.origin, 'GET', `/dev/shares?subjectId=${subjectId}`)).json.data.count as number,
        };
      },
    },
    {
      kind: 'a dialogue request',
      async make() {
        const dialogues = async () => (await callService(standIn.origin, 'GET', '/v1/dialogues', undefined, talk)).json.data as Array<{ id: string; status: string }>;
        // One is written at a time: an earlier case's is finished first.
        for (const pending of (await dialogues()).filter((dialogue) => dialogue.status === 'pending')) {
          await callService(standIn.origin, 'POST', `/dev/dialogues/${pending.id}/outcome`, { status: 'ready' });
        }
        const before = (await dialogues()).length;
        return { path: '/v1/dialogues', body: { context: 'everyday' }, bearer: talk, stored: async () => (await dialogues()).length - before };
      },
    },
    {
      kind: 'a dialogue heard',
      status: 204,
      // An answer without a body has no half to send: it is withheld whole.
      modes: ['before-headers'],
      async make() {
        const id = ((await callService(standIn.origin, 'GET', '/v1/dialogues', undefined, ada)).json.data as Array<{ id: string; status: string }>).find(
          (dialogue) => dialogue.status === 'ready',
        )!.id;
        const heard = async () => (await callService(standIn.origin, 'GET', `/v1/dialogues/${id}`, undefined, ada)).json.data.heardCount as number;
        const before = await heard();
        return { path: `/v1/dialogues/${id}/heard`, body: {}, stored: async () => (await heard()) - before };
      },
    },
  ];

  describe.each(lostWrites)('$kind whose answer was lost', ({ make, status = 201, modes = ['before-headers', 'after-headers'] }) => {
    it.each(modes)('(withheld %s) is stored once when it is sent again with its key', async (withhold) => {
      const made: { path: string; body: unknown; stored: () => Promise<number>; bearer?: string } = await make();
      const { path, body, stored } = made;
      const bearer = made.bearer ?? ada;
      const key = randomUUID();
      const controller = new AbortController();
      const lost = fetch(`${standIn.origin}${path}`, {
        method: 'POST',
        headers: { authorization: `Bearer ${bearer}`, 'content-type': 'application/json', 'idempotency-key': key, 'x-stand-in-withhold': withhold },
        body: JSON.stringify(body),
        signal: controller.signal,
      }).then(async (response) => {
        // Headers came: the body stalls after its first half.
        expect(response.status).toBe(status);
        return response.text();
      });
      // The write is carried out although its answer never arrives.
      await expect.poll(stored, { timeout: HANG_MS }).toBe(1);
      controller.abort();
      await expect(lost).rejects.toThrow();
      const repeat = await post(path, body, { key, bearer });
      expect(repeat).toMatchObject({ status, replayed: 'true' });
      expect(await stored()).toBe(1);
    });
  });
});
