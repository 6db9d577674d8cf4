import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient, RequestDescription } from '@/api/core';
import { ATTEMPT_STORE, COMPLETION_STORE, LEGACY_QUEUE_KEYS, VOCABULARY_STORE } from './queueSchema';

// Earlier versions kept the queues in local storage; they move into IndexedDB at start.
// A fresh import of the queue modules stands for a page started anew: its own connection,
// and the move run before its first queue operation.
async function startPage() {
  vi.resetModules();
  return {
    words: await import('./pendingVocabularies'),
    answers: await import('./pendingAttempts'),
  };
}

type Page = Awaited<ReturnType<typeof startPage>>;

const legacyWords = [
  { id: '100-aaaa', payload: { word: 'Haus' }, userId: 'u1', queuedAt: 100 },
  { id: '101-bbbb', payload: { word: 'Baum' }, queuedAt: 101 },
  // Two entries that share an id are two saves, not one.
  { id: '101-bbbb', payload: { word: 'Boot' }, userId: 'u1', queuedAt: 102 },
];
const legacyAnswers = [
  { id: '200-cccc', sessionId: 's1', itemId: 'i1', submittedAnswer: { text: 'a' }, responseTimeMs: 900, userId: 'u1', queuedAt: 200 },
  { id: '201-dddd', sessionId: 's1', itemId: 'i2', submittedAnswer: { text: 'b' }, responseTimeMs: 800, userId: 'u1', queuedAt: 201 },
];
const legacyCompletions = [{ id: '300-eeee', sessionId: 's1', userId: 'u1', queuedAt: 300 }];

function storeLegacyQueues(): void {
  localStorage.setItem(LEGACY_QUEUE_KEYS[VOCABULARY_STORE], JSON.stringify(legacyWords));
  localStorage.setItem(LEGACY_QUEUE_KEYS[ATTEMPT_STORE], JSON.stringify(legacyAnswers));
  localStorage.setItem(LEGACY_QUEUE_KEYS[COMPLETION_STORE], JSON.stringify(legacyCompletions));
}

async function queued(page: Page) {
  return {
    words: (await page.words.listPendingVocabularies()).map((entry) => (entry.payload as unknown as { word: string }).word),
    answers: (await page.answers.listPendingAttempts()).map((entry) => entry.itemId),
    completions: (await page.answers.listPendingCompletions()).map((entry) => entry.sessionId),
  };
}

const EVERYTHING = { words: ['Haus', 'Baum', 'Boot'], answers: ['i1', 'i2'], completions: ['s1'] };

function legacyKeysLeft(): string[] {
  return Object.values(LEGACY_QUEUE_KEYS).filter((key) => localStorage.getItem(key) !== null);
}

/** A service that takes everything and notes what it got. */
function recordingClient() {
  const sent: string[] = [];
  const client: ApiClient = {
    baseUrl: 'http://service.test',
    use: () => undefined,
    async request<T>(request: RequestDescription) {
      sent.push(`${request.path} ${JSON.stringify(request.pathValues ?? request.body)}`);
      return { data: {} as T, response: new Response(null, { status: 200 }) };
    },
  };
  return { client, sent };
}

async function drainAll(page: Page, client: ApiClient): Promise<void> {
  await page.answers.drainPendingAttempts(client, 'u1');
  await page.words.drainPendingVocabularies(client, 'u1');
}

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

// Each start imports the queue modules afresh, which takes a while on a busy machine.
describe('moving the queues of earlier versions', { timeout: 30_000 }, () => {
  it('moves each entry once, in order and with its fields, ahead of new entries, and clears only the queue keys', async () => {
    storeLegacyQueues();
    localStorage.setItem('@quillo/app-language', 'de');
    const page = await startPage();
    await page.words.enqueuePendingVocabulary({ word: 'neu' } as never, 'u1');

    expect(await queued(page)).toEqual({ ...EVERYTHING, words: [...EVERYTHING.words, 'neu'] });
    expect((await page.words.listPendingVocabularies()).slice(0, 3)).toEqual(legacyWords);
    expect(await page.answers.listPendingAttempts()).toEqual(legacyAnswers);
    expect(legacyKeysLeft()).toEqual([]);
    expect(localStorage.getItem('@quillo/app-language')).toBe('de');

    // Every later start finds nothing more to move.
    expect(await queued(await startPage())).toEqual({ ...EVERYTHING, words: [...EVERYTHING.words, 'neu'] });
  });

  it.each([
    {
      case: 'after the entries were stored, before local storage was cleared',
      cutOff: () => vi.spyOn(Storage.prototype, 'removeItem').mockImplementationOnce(() => {
        throw new Error('crashed');
      }),
      firstPageSees: EVERYTHING,
    },
    {
      case: 'inside the transaction that stores them',
      cutOff: () => {
        const add = IDBObjectStore.prototype.add;
        let calls = 0;
        return vi.spyOn(IDBObjectStore.prototype, 'add').mockImplementation(function (this: IDBObjectStore, ...args) {
          calls += 1;
          // The second entry never gets written: the page dies and its transaction with it.
          if (calls === 2) {
            this.transaction.abort();
            throw new DOMException('crashed', 'AbortError');
          }
          return add.apply(this, args);
        });
      },
      firstPageSees: { words: [], answers: ['i1', 'i2'], completions: ['s1'] },
    },
  ])('a move cut off $case is finished by the next start, each entry once', async ({ cutOff, firstPageSees }) => {
    storeLegacyQueues();
    const spy = cutOff();
    const first = await startPage();
    expect(await queued(first)).toEqual(firstPageSees);
    spy.mockRestore();

    const next = await startPage();
    expect(await queued(next)).toEqual(EVERYTHING);
    expect(legacyKeysLeft()).toEqual([]);

    const { client, sent } = recordingClient();
    await drainAll(next, client);
    // Three words (two of them sharing an id), two answers and the completion, none twice.
    expect(sent).toHaveLength(6);
    expect(new Set(sent).size).toBe(6);
    expect(await queued(await startPage())).toEqual({ words: [], answers: [], completions: [] });
  });

  it('adds nothing back for a page that still reads an old copy of local storage', async () => {
    storeLegacyQueues();
    const first = await startPage();
    const { client, sent } = recordingClient();
    await drainAll(first, client);
    expect(sent).toHaveLength(6);

    // Another page's copy of local storage can lag behind the one that moved and sent them.
    storeLegacyQueues();
    const late = await startPage();
    expect(await queued(late)).toEqual({ words: [], answers: [], completions: [] });
    await drainAll(late, client);
    expect(sent).toHaveLength(6);
  });

  it('keeps a queue that an older page changed during the move for the next start', async () => {
    storeLegacyQueues();
    const key = LEGACY_QUEUE_KEYS[VOCABULARY_STORE];
    const grown = JSON.stringify([...legacyWords, { id: '102-ffff', payload: { word: 'Ziel' }, queuedAt: 103 }]);
    const add = IDBObjectStore.prototype.add;
    vi.spyOn(IDBObjectStore.prototype, 'add').mockImplementation(function (this: IDBObjectStore, ...args) {
      if (this.name === VOCABULARY_STORE) localStorage.setItem(key, grown);
      return add.apply(this, args);
    });
    const first = await startPage();
    expect((await queued(first)).words).toEqual(EVERYTHING.words);
    expect(localStorage.getItem(key)).toBe(grown);
    vi.restoreAllMocks();

    expect((await queued(await startPage())).words).toEqual([...EVERYTHING.words, 'Ziel']);
    expect(localStorage.getItem(key)).toBeNull();
  });
});
