import { beforeEach, describe, expect, it, vi } from 'vitest';
import { decodeResponse, NetworkError, type ApiClient, type RequestDescription } from '@/api/core';
import type { CreateVocabularyPayload } from '@/api/vocabulary/types';
import {
  drainPendingAttempts,
  enqueuePendingAttempt,
  enqueuePendingCompletion,
  listPendingAttempts,
  listPendingCompletions,
} from './pendingAttempts';
import {
  drainPendingVocabularies,
  enqueuePendingVocabulary,
  listPendingVocabularies,
} from './pendingVocabularies';
import { inWriteTransaction, readRecords } from './queueDatabase';
import { ATTEMPT_STORE, COMPLETION_STORE, LEGACY_QUEUE_KEYS, VOCABULARY_STORE, type QueueStoreName } from './queueSchema';
import { makeQueueEntryId } from './queueStorage';
import { outcomeOfStatus } from './replayOutcome';
import { signedIn } from './sessions.testing';

/** A status answered with the service's envelope, a lost connection, or an answer as it came over the wire. */
type Reply = number | 'network' | (() => Response);

interface SentRequest {
  method: string;
  path: string;
  pathValues?: Readonly<Record<string, string | number>>;
  body?: unknown;
}

/** A client that answers each request with the next scripted status (200 once the script runs out). */
function scriptedClient(script: Reply[] | ((request: RequestDescription) => Reply)) {
  const sent: SentRequest[] = [];
  const client: ApiClient = {
    baseUrl: 'http://service.test',
    use: () => undefined,
    async request<T>(request: RequestDescription) {
      sent.push({ method: request.method, path: request.path, pathValues: request.pathValues, body: request.body });
      const reply = typeof script === 'function' ? script(request) : (script.shift() ?? 200);
      if (reply === 'network') throw new NetworkError(new TypeError('Failed to fetch'));
      if (typeof reply === 'function') return decodeResponse<T>(reply());
      const response = new Response(null, { status: reply });
      return reply < 300 ? { data: {} as T, response } : { error: { error: { code: reply } }, response };
    },
  };
  return { client, sent };
}

const word = (text: string) => ({ word: text }) as unknown as CreateVocabularyPayload;
const savedWords = async () => (await listPendingVocabularies()).map((entry) => (entry.payload as unknown as { word: string }).word);

/** What a queue's store holds, malformed values included. */
const storedValues = async (store: QueueStoreName) => (await readRecords(store)).map(({ record }) => record.value);

/** Puts a queue where earlier versions kept it; it moves into IndexedDB on the next use. */
const storeLegacy = (store: QueueStoreName, text: string) => localStorage.setItem(LEGACY_QUEUE_KEYS[store], text);

beforeEach(() => localStorage.clear());

describe('queue storage', () => {
  it.each([null, 'not json', '{"a":1}', '42'])('reads %j stored by an earlier version as an empty queue', async (stored) => {
    if (stored !== null) storeLegacy(VOCABULARY_STORE, stored);
    expect(await listPendingVocabularies()).toEqual([]);
    await enqueuePendingVocabulary(word('a'), 'u1');
    expect(await savedWords()).toEqual(['a']);
  });

  it('keeps entries oldest first with their learner', async () => {
    await enqueuePendingVocabulary(word('a'), 'u1');
    await enqueuePendingVocabulary(word('b'), 'u2');
    const entries = await listPendingVocabularies();
    expect(entries.map((e) => e.userId)).toEqual(['u1', 'u2']);
    expect(entries[0]?.id).toMatch(/^\d+-[0-9a-z]{1,8}$/);
  });

  it('builds ids from the time and a random fraction', () => {
    expect(makeQueueEntryId(1700000000000, 0.123456789)).toBe(`1700000000000-${(0.123456789).toString(36).slice(2, 10)}`);
  });

  it('never loses an enqueue made while another change is in flight', async () => {
    await Promise.all(Array.from({ length: 20 }, (_, i) => enqueuePendingVocabulary(word(`w${i}`), 'u1')));
    expect(await savedWords()).toEqual(Array.from({ length: 20 }, (_, i) => `w${i}`));
  });

  it('keeps one completion per session of a learner; one that names no learner does not stand for it', async () => {
    storeLegacy(COMPLETION_STORE, JSON.stringify([{ id: 'old', sessionId: 's1', queuedAt: 1 }]));
    const first = await enqueuePendingCompletion('s1', 'u1');
    const second = await enqueuePendingCompletion('s1', 'u1');
    expect(second).toEqual(first);
    expect((await listPendingCompletions()).map((entry) => entry.userId)).toEqual([undefined, 'u1']);
  });
});

describe('replay outcome by status', () => {
  it.each([
    [200, 'sent'],
    [201, 'sent'],
    [204, 'sent'],
    [400, 'refused'],
    [403, 'refused'],
    [404, 'refused'],
    [409, 'refused'],
    [422, 'refused'],
    [401, 'retryLater'],
    [408, 'retryLater'],
    [429, 'retryLater'],
    [500, 'retryLater'],
    [502, 'retryLater'],
    [503, 'retryLater'],
  ])('%i → %s', (status, outcome) => {
    expect(outcomeOfStatus(status)).toBe(outcome);
  });
});

describe('draining saved words', () => {
  it.each([
    { case: 'all accepted', replies: [201, 201, 201], left: [], succeeded: 3, sent: 3 },
    { case: 'network failure keeps it and the rest', replies: [201, 'network'], left: ['b', 'c'], succeeded: 1, sent: 2 },
    { case: 'refusal drops only that entry', replies: [422, 201, 201], left: [], succeeded: 2, sent: 3 },
    { case: '5xx keeps it and the rest', replies: [503], left: ['a', 'b', 'c'], succeeded: 0, sent: 1 },
    { case: '401 keeps it and the rest', replies: [201, 401], left: ['b', 'c'], succeeded: 1, sent: 2 },
    { case: '429 keeps it and the rest', replies: [429], left: ['a', 'b', 'c'], succeeded: 0, sent: 1 },
    { case: '408 keeps it and the rest', replies: [408], left: ['a', 'b', 'c'], succeeded: 0, sent: 1 },
    { case: '425 keeps it and the rest', replies: [425], left: ['a', 'b', 'c'], succeeded: 0, sent: 1 },
    // Answers of the network in between say nothing of the service: the words wait.
    { case: 'a bare 404 keeps it and the rest', replies: [() => new Response(null, { status: 404 })], left: ['a', 'b', 'c'], succeeded: 0, sent: 1 },
    {
      case: 'a Wi-Fi sign-in page keeps it and the rest',
      replies: [() => new Response('<html>Sign in</html>', { status: 200, headers: { 'Content-Type': 'text/html' } })],
      left: ['a', 'b', 'c'],
      succeeded: 0,
      sent: 1,
    },
  ] satisfies Array<{ case: string; replies: Reply[]; left: string[]; succeeded: number; sent: number }>)(
    '$case',
    async ({ replies, left, succeeded, sent }) => {
      for (const text of ['a', 'b', 'c']) await enqueuePendingVocabulary(word(text), 'u1');
      const { client, sent: requests } = scriptedClient([...replies]);
      expect(await drainPendingVocabularies(client, signedIn('u1'))).toEqual({ succeeded, stopped: left.length > 0 });
      expect(requests).toHaveLength(sent);
      expect(await savedWords()).toEqual(left);
    },
  );

  it('posts the stored payload and leaves other learners’ entries, and entries that name no learner, alone', async () => {
    storeLegacy(VOCABULARY_STORE, JSON.stringify([{ id: 'old', payload: { word: 'anyone' }, queuedAt: 1 }]));
    await enqueuePendingVocabulary(word('mine'), 'u1');
    await enqueuePendingVocabulary(word('theirs'), 'u2');
    const { client, sent } = scriptedClient([]);
    expect(await drainPendingVocabularies(client, signedIn('u1'))).toEqual({ succeeded: 1, stopped: false });
    expect(sent).toEqual([{ method: 'POST', path: '/v1/vocabularies', pathValues: undefined, body: { word: 'mine' } }]);
    expect(await savedWords()).toEqual(['anyone', 'theirs']);
  });

  it('sends each entry once when two drains start together', async () => {
    for (const text of ['a', 'b']) await enqueuePendingVocabulary(word(text), 'u1');
    const { client, sent } = scriptedClient([]);
    const results = await Promise.all([drainPendingVocabularies(client, signedIn('u1')), drainPendingVocabularies(client, signedIn('u1'))]);
    expect(sent).toHaveLength(2);
    expect(results.map((r) => r.succeeded).sort()).toEqual([0, 2]);
  });

  it('keeps an entry enqueued while a drain runs', async () => {
    await enqueuePendingVocabulary(word('a'), 'u1');
    let enqueued: Promise<unknown> = Promise.resolve();
    const { client } = scriptedClient(() => {
      enqueued = enqueuePendingVocabulary(word('late'), 'u1');
      return 201;
    });
    await drainPendingVocabularies(client, signedIn('u1'));
    await enqueued;
    expect(await savedWords()).toEqual(['late']);
  });
});

describe('draining answers and completions', () => {
  const attempt = (sessionId: string, itemId: string, userId = 'u1') =>
    enqueuePendingAttempt({ sessionId, itemId, submittedAnswer: { text: itemId }, responseTimeMs: 1200, userId });

  it('sends answers, then completions, and names the sessions touched', async () => {
    await attempt('s1', 'i1');
    await attempt('s2', 'i2');
    await enqueuePendingCompletion('s1', 'u1');
    await enqueuePendingCompletion('s3', 'u1');
    const { client, sent } = scriptedClient([]);
    expect(await drainPendingAttempts(client, signedIn('u1'))).toEqual({ succeeded: 4, touchedSessionIds: ['s1', 's2', 's3'], stopped: false });
    expect(sent.map((r) => [r.path, r.pathValues])).toEqual([
      ['/v1/exercises/sessions/{id}/items/{itemId}/attempts', { id: 's1', itemId: 'i1' }],
      ['/v1/exercises/sessions/{id}/items/{itemId}/attempts', { id: 's2', itemId: 'i2' }],
      ['/v1/exercises/sessions/{id}/complete', { id: 's1' }],
      ['/v1/exercises/sessions/{id}/complete', { id: 's3' }],
    ]);
    expect(sent[0]?.body).toEqual({ submittedAnswer: { text: 'i1' }, responseTimeMs: 1200 });
    expect(sent[2]?.body).toBeUndefined();
    expect(await storedValues(ATTEMPT_STORE)).toEqual([]);
    expect(await storedValues(COMPLETION_STORE)).toEqual([]);
  });

  it.each([
    { case: 'network failure', reply: 'network' },
    { case: 'service failure', reply: 500 },
    { case: 'expired session', reply: 401 },
  ] satisfies Array<{ case: string; reply: Reply }>)(
    '$case on the first answer removes nothing and sends no completion',
    async ({ reply }) => {
      await attempt('s1', 'i1');
      await attempt('s1', 'i2');
      await enqueuePendingCompletion('s1', 'u1');
      const { client, sent } = scriptedClient([reply]);
      expect(await drainPendingAttempts(client, signedIn('u1'))).toEqual({ succeeded: 0, touchedSessionIds: [], stopped: true });
      expect(sent).toHaveLength(1);
      expect(await listPendingAttempts()).toHaveLength(2);
      expect(await listPendingCompletions()).toHaveLength(1);
    },
  );

  it('drops a refused answer and still completes the session', async () => {
    await attempt('s1', 'i1');
    await enqueuePendingCompletion('s1', 'u1');
    const { client } = scriptedClient([409, 200]);
    expect(await drainPendingAttempts(client, signedIn('u1'))).toEqual({ succeeded: 1, touchedSessionIds: ['s1'], stopped: false });
    expect(await listPendingAttempts()).toEqual([]);
    expect(await listPendingCompletions()).toEqual([]);
  });

  it('ignores other learners’ answers when deciding on a completion', async () => {
    await attempt('s1', 'i1', 'u2');
    await enqueuePendingCompletion('s1', 'u1');
    const { client, sent } = scriptedClient([]);
    await drainPendingAttempts(client, signedIn('u1'));
    expect(sent.map((r) => r.path)).toEqual(['/v1/exercises/sessions/{id}/complete']);
    expect((await listPendingAttempts()).map((a) => a.userId)).toEqual(['u2']);
  });

  it('keeps a completion whose session got a new answer during the drain', async () => {
    await attempt('s1', 'i1');
    await enqueuePendingCompletion('s1', 'u1');
    let late: Promise<unknown> = Promise.resolve();
    const { client, sent } = scriptedClient((request) => {
      if (request.pathValues?.itemId === 'i1') late = attempt('s1', 'i9');
      return 200;
    });
    await drainPendingAttempts(client, signedIn('u1'));
    await late;
    expect(sent).toHaveLength(1);
    expect(await listPendingCompletions()).toHaveLength(1);
    expect((await listPendingAttempts()).map((a) => a.itemId)).toEqual(['i9']);
  });

  it('never sends answers and completions that name no learner, whoever drains', async () => {
    storeLegacy(ATTEMPT_STORE, JSON.stringify([{ id: 'a', sessionId: 's1', itemId: 'i1', submittedAnswer: {}, responseTimeMs: 5, queuedAt: 1 }]));
    storeLegacy(COMPLETION_STORE, JSON.stringify([{ id: 'c', sessionId: 's1', queuedAt: 2 }]));
    const { client, sent } = scriptedClient([]);
    expect(await drainPendingAttempts(client, signedIn('u7'))).toEqual({ succeeded: 0, touchedSessionIds: [], stopped: false });
    expect(sent).toEqual([]);
    expect([await listPendingAttempts(), await listPendingCompletions()].map((entries) => entries.length)).toEqual([1, 1]);
  });
});

describe('a damaged stored queue', () => {
  it('sets malformed entries aside (kept, never sent) and drains the rest', async () => {
    const good = { id: 'good-1', payload: { word: 'Haus' }, userId: 'u1', queuedAt: 1 };
    storeLegacy(
      VOCABULARY_STORE,
      JSON.stringify([null, { id: 'no-payload', queuedAt: 2 }, good, 'text', { payload: { word: 'x' } }]),
    );
    const { client, sent } = scriptedClient([]);
    await expect(drainPendingVocabularies(client, signedIn('u1'))).resolves.toEqual({ succeeded: 1, stopped: false });
    expect(sent.map((request) => request.body)).toEqual([{ word: 'Haus' }]);
    // The set-aside values stay in storage untouched; the sent one is gone.
    expect(await storedValues(VOCABULARY_STORE)).toEqual([null, { id: 'no-payload', queuedAt: 2 }, 'text', { payload: { word: 'x' } }]);
    await enqueuePendingVocabulary(word('neu'), 'u1');
    expect(await storedValues(VOCABULARY_STORE)).toHaveLength(5);
  });

  it('drains answers and completions past malformed entries', async () => {
    storeLegacy(
      ATTEMPT_STORE,
      JSON.stringify([{ id: 'a', queuedAt: 1 }, { id: 'b', sessionId: 's1', itemId: 'i1', submittedAnswer: {}, responseTimeMs: 5, userId: 'u1', queuedAt: 2 }]),
    );
    storeLegacy(COMPLETION_STORE, JSON.stringify([42, { id: 'c', sessionId: 's1', userId: 'u1', queuedAt: 3 }]));
    const { client, sent } = scriptedClient([]);
    await expect(drainPendingAttempts(client, signedIn('u1'))).resolves.toEqual({ succeeded: 2, touchedSessionIds: ['s1'], stopped: false });
    expect(sent.map((request) => request.path)).toEqual([
      '/v1/exercises/sessions/{id}/items/{itemId}/attempts',
      '/v1/exercises/sessions/{id}/complete',
    ]);
  });

  it('sends both of two stored entries that share an id, removing only the one sent', async () => {
    const twin = (text: string, queuedAt: number) => ({ id: 'same', payload: { word: text }, userId: 'u1', queuedAt });
    storeLegacy(VOCABULARY_STORE, JSON.stringify([twin('eins', 1), twin('zwei', 2)]));
    const { client, sent } = scriptedClient([200, 'network']);
    await drainPendingVocabularies(client, signedIn('u1'));
    expect(sent.map((request) => request.body)).toEqual([{ word: 'eins' }, { word: 'zwei' }]);
    expect(await savedWords()).toEqual(['zwei']);
  });

  it('gives an enqueued entry an id no queued entry has, even when time and chance repeat', async () => {
    const { vi } = await import('vitest');
    vi.useFakeTimers({ now: 1_700_000_000_000, toFake: ['Date'] });
    const random = vi.spyOn(Math, 'random').mockReturnValue(0.5);
    try {
      const ids = [];
      for (const text of ['a', 'b', 'c']) ids.push((await enqueuePendingVocabulary(word(text), 'u1')).id);
      expect(new Set(ids).size).toBe(3);
      const { client } = scriptedClient([200, 'network']);
      await drainPendingVocabularies(client, signedIn('u1'));
      expect(await savedWords()).toEqual(['b', 'c']);
    } finally {
      random.mockRestore();
      vi.useRealTimers();
    }
  });

});

describe('drains in two pages', () => {
  it('send each entry once even where the pages share no lock', async () => {
    for (const text of ['a', 'b', 'c', 'd']) await enqueuePendingVocabulary(word(text), 'u1');
    // A second import is a second page: its in-page lock does not exclude this page's drain.
    vi.resetModules();
    const otherPage = await import('./pendingVocabularies');
    const sent: string[] = [];
    const slow = scriptedClient((request) => {
      sent.push((request.body as { word: string }).word);
      return 201;
    });
    const client: ApiClient = {
      ...slow.client,
      request: async (request) => {
        await new Promise((resolve) => setTimeout(resolve, 20));
        return slow.client.request(request);
      },
    };
    const results = await Promise.all([
      drainPendingVocabularies(client, signedIn('u1')),
      otherPage.drainPendingVocabularies(client, signedIn('u1')),
    ]);
    expect([...sent].sort()).toEqual(['a', 'b', 'c', 'd']);
    expect(results[0].succeeded + results[1].succeeded).toBe(4);
    expect(await savedWords()).toEqual([]);
  });

  it.each([
    { case: 'under a lock all pages share', webLocks: true, leaseLeftMs: 60_000, resent: true },
    { case: 'without a shared lock, once its lease ran out', webLocks: false, leaseLeftMs: -1, resent: true },
    { case: 'without a shared lock, not while its lease runs', webLocks: false, leaseLeftMs: 60_000, resent: false },
  ])('sends an entry left claimed by a drain that ended without an answer: $case', async ({ webLocks, leaseLeftMs, resent }) => {
    if (webLocks) {
      vi.stubGlobal('navigator', {
        ...navigator,
        locks: { request: (_name: string, _options: unknown, task: () => Promise<unknown>) => task() },
      });
    }
    try {
      const value = { id: 'claimed-1', payload: { word: 'Haus' }, userId: 'u1', queuedAt: 1 };
      await inWriteTransaction([VOCABULARY_STORE], (tx) =>
        tx.objectStore(VOCABULARY_STORE).add({ value, claim: { drain: 'a closed page', until: Date.now() + leaseLeftMs } }),
      );
      const { client, sent } = scriptedClient([]);
      expect(await drainPendingVocabularies(client, signedIn('u1'))).toEqual({ succeeded: resent ? 1 : 0, stopped: false });
      expect(sent).toHaveLength(resent ? 1 : 0);
      expect(await savedWords()).toEqual(resent ? [] : ['Haus']);
    } finally {
      vi.unstubAllGlobals();
    }
  });
});
