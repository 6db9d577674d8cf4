import { openDB } from 'idb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient, RequestDescription } from '@/api/core';
import { ATTEMPT_STORE, COMPLETION_STORE, LEGACY_QUEUE_KEYS, QUEUE_DATABASE, QUEUE_DATABASE_VERSION, VOCABULARY_STORE } from './queueSchema';
import { signedIn } from './sessions.testing';

// Earlier versions kept the queues in local storage; they move into IndexedDB at start.
// A fresh import of the queue modules stands for a page started anew: its own connection,
// and the move run before its first queue operation.
async function startPage() {
  vi.resetModules();
  return {
    words: await import('./pendingVocabularies'),
    answers: await import('./pendingAttempts'),
    storage: await import('./storageStatus'),
  };
}

type Page = Awaited<ReturnType<typeof startPage>>;

const legacyWords = [
  { id: '100-aaaa', payload: { word: 'Haus' }, userId: 'u1', queuedAt: 100 },
  { id: '101-bbbb', payload: { word: 'Baum' }, userId: 'u1', queuedAt: 101 },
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
  await page.answers.drainPendingAttempts(client, signedIn('u1'));
  await page.words.drainPendingVocabularies(client, signedIn('u1'));
}

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('moving the queues of earlier versions', () => {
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
    const grown = JSON.stringify([...legacyWords, { id: '102-ffff', payload: { word: 'Ziel' }, userId: 'u1', queuedAt: 103 }]);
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

/** An open request that fails the way a damaged database file does. */
function failingOpen(): IDBOpenDBRequest {
  // The in-memory IndexedDB's own classes: a browser's cannot be made by a page.
  const request = new (IDBOpenDBRequest as unknown as new () => IDBOpenDBRequest)();
  queueMicrotask(() => {
    Object.assign(request, { readyState: 'done', error: new DOMException('Unable to establish IDB database file', 'UnknownError') });
    request.dispatchEvent(new IDBVersionChangeEvent('error'));
  });
  return request;
}

/** Makes every open of the queue database fail until `healed` says otherwise. */
function failOpens(healed: () => boolean) {
  const open = indexedDB.open.bind(indexedDB);
  return vi.spyOn(indexedDB, 'open').mockImplementation((name, version) =>
    name === QUEUE_DATABASE && !healed() ? failingOpen() : open(name, version),
  );
}

/** Leaves a database of the given version behind without any store, as a start killed while making it can. */
async function leaveDatabaseWithoutStores(version: number): Promise<void> {
  (await openDB(QUEUE_DATABASE, version)).close();
}

async function databaseVersion(): Promise<number> {
  const db = await openDB(QUEUE_DATABASE);
  db.close();
  return db.version;
}

describe('a queue database that cannot be used', () => {
  it.each([
    { case: 'has lost its stores', damage: () => leaveDatabaseWithoutStores(QUEUE_DATABASE_VERSION) },
    { case: 'an earlier version left without stores', damage: () => leaveDatabaseWithoutStores(1) },
    {
      case: 'fails to open until it is deleted',
      damage: async () => {
        let deleted = false;
        const deleteDatabase = indexedDB.deleteDatabase.bind(indexedDB);
        vi.spyOn(indexedDB, 'deleteDatabase').mockImplementation((name) => {
          deleted = true;
          return deleteDatabase(name);
        });
        failOpens(() => deleted);
      },
    },
  ])('that $case is made again, and the old queues move and are sent', async ({ damage }) => {
    storeLegacyQueues();
    await damage();
    const page = await startPage();
    const { client, sent } = recordingClient();
    await drainAll(page, client);
    expect(sent).toHaveLength(6);
    expect(legacyKeysLeft()).toEqual([]);
    expect(page.storage.isQueueStorageUnavailable()).toBe(false);
    expect(await queued(await startPage())).toEqual({ words: [], answers: [], completions: [] });
  });

  it('runs what waits for it as soon as it was made again', async () => {
    await leaveDatabaseWithoutStores(QUEUE_DATABASE_VERSION);
    const page = await startPage();
    const recovered = vi.fn();
    page.storage.onQueueDatabaseRecovered(recovered);
    await page.words.listPendingVocabularies();
    expect(recovered).toHaveBeenCalledTimes(1);
    await page.words.listPendingVocabularies();
    expect(recovered).toHaveBeenCalledTimes(1);
  });

  it('that fails once is opened again, not deleted with what it holds', async () => {
    await (await startPage()).words.enqueuePendingVocabulary({ word: 'kept' } as never, 'u1');
    let opens = 0;
    failOpens(() => (opens += 1) > 1);
    const page = await startPage();
    expect((await queued(page)).words).toEqual(['kept']);
  });

  it('that a newer version made is left alone', async () => {
    await leaveDatabaseWithoutStores(QUEUE_DATABASE_VERSION + 1);
    const page = await startPage();
    await expect(page.words.listPendingVocabularies()).rejects.toThrow(page.storage.QueueStorageError);
    expect(await databaseVersion()).toBe(QUEUE_DATABASE_VERSION + 1);
  });

  it('that cannot be made again either is reported, keeps the old queues and is tried again on the next use', async () => {
    storeLegacyQueues();
    let healed = false;
    failOpens(() => healed);
    const page = await startPage();
    const told = vi.fn();
    page.storage.subscribeQueueStorageStatus(told);
    const { client, sent } = recordingClient();

    const failure = page.answers.drainPendingAttempts(client, signedIn('u1'));
    await expect(failure).rejects.toThrow(page.storage.QueueStorageError);
    await expect(failure).rejects.toThrow(/UnknownError: Unable to establish IDB database file/);
    expect(page.storage.isQueueStorageUnavailable()).toBe(true);
    await expect(page.words.enqueuePendingVocabulary({ word: 'neu' } as never, 'u1')).rejects.toThrow(page.storage.QueueStorageError);
    expect(told).toHaveBeenCalledTimes(1);
    expect(legacyKeysLeft()).toHaveLength(3);
    expect(sent).toEqual([]);

    healed = true;
    await drainAll(page, client);
    expect(sent).toHaveLength(6);
    expect(page.storage.isQueueStorageUnavailable()).toBe(false);
    expect(told).toHaveBeenCalledTimes(2);
  });
});
