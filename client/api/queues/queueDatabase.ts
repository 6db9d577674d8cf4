import { deleteDB, openDB, type IDBPTransaction, type StoreNames } from 'idb';
import { moveLegacyQueues } from './legacyQueues';
import { withLock } from './locks';
import {
  ATTEMPT_STORE,
  COMPLETION_STORE,
  DATABASE_STORES,
  QUEUE_DATABASE,
  QUEUE_DATABASE_VERSION,
  VOCABULARY_STORE,
  type QueueDatabase,
  type QueueRecord,
  type QueueSchema,
  type QueueStoreName,
} from './queueSchema';
import {
  asQueueStorageError,
  reportQueueDatabaseRecovered,
  reportQueueStorageAvailable,
  reportQueueStorageUnavailable,
} from './storageStatus';

// The offline queues live in IndexedDB: a committed transaction has left the page for the
// browser's storage (unlike local storage, which a web view may hold back for a while), and
// every page of the origin reads what another page committed at once.

/** Held while a page opens, checks or makes the database again, so no page deletes what another just made. */
const OPEN_LOCK = '@quillo/queue-database/open';

/** The queues' keys increase with every insert, so key order is queue order. */
const KEYED_BY_INSERT: ReadonlySet<string> = new Set([VOCABULARY_STORE, ATTEMPT_STORE, COMPLETION_STORE]);

let opening: Promise<QueueDatabase> | null = null;

async function openOnce(): Promise<QueueDatabase> {
  const db = await openDB<QueueSchema>(QUEUE_DATABASE, QUEUE_DATABASE_VERSION, {
    upgrade(database) {
      // Stores an earlier version already made stay as they are.
      for (const store of DATABASE_STORES) {
        if (!database.objectStoreNames.contains(store)) {
          database.createObjectStore(store, KEYED_BY_INSERT.has(store) ? { autoIncrement: true } : undefined);
        }
      }
    },
    // A newer version opened in another page (or the database being deleted) waits for this
    // connection: let it go, and open again on the next use.
    blocking() {
      db.close();
      opening = null;
    },
    terminated() {
      opening = null;
    },
  });
  return db;
}

function isIntact(db: QueueDatabase): boolean {
  return DATABASE_STORES.every((store) => db.objectStoreNames.contains(store));
}

/**
 * A database a newer version of the app made, or one a full disk cannot take, is not damaged:
 * deleting it would lose what it holds.
 */
function mayMakeAgain(error: unknown): boolean {
  const name = typeof error === 'object' && error !== null && 'name' in error ? String(error.name) : '';
  return name !== 'VersionError' && name !== 'QuotaExceededError';
}

/** The database when it opens with all its stores, else the failure that makes it worth making again. */
async function openIfUsable(): Promise<{ db: QueueDatabase } | { failure: unknown }> {
  try {
    const db = await openOnce();
    if (isIntact(db)) return { db };
    db.close();
    return { failure: new Error('the database has lost its stores') };
  } catch (error) {
    if (!mayMakeAgain(error)) throw error;
    return { failure: error };
  }
}

/**
 * Opens the database, and makes it again when it cannot be opened or has lost its stores (a
 * start killed while the file was being made leaves it so for good). Nothing is lost by that:
 * the old local-storage queues leave there only after a committed move, and a database that
 * cannot be opened gives nothing back anyway.
 */
async function openOrMakeAgain(): Promise<{ db: QueueDatabase; madeAgain: boolean }> {
  let opened = await openIfUsable();
  // One more try first, so that a passing failure never costs a database that holds entries.
  if ('failure' in opened) opened = await openIfUsable();
  if ('db' in opened) return { db: opened.db, madeAgain: false };
  console.warn('[offline-queue] the queue database cannot be used; making it again', opened.failure);
  await deleteDB(QUEUE_DATABASE);
  const db = await openOnce();
  if (!isIntact(db)) {
    db.close();
    throw new Error('the database made again has no stores');
  }
  return { db, madeAgain: true };
}

async function open(): Promise<QueueDatabase> {
  try {
    const { db, madeAgain } = await withLock(OPEN_LOCK, async () => {
      const result = await openOrMakeAgain();
      await moveLegacyQueues(result.db);
      return result;
    });
    reportQueueStorageAvailable();
    if (madeAgain) reportQueueDatabaseRecovered();
    return db;
  } catch (error) {
    console.warn('[offline-queue] the queue database could not be opened', error);
    reportQueueStorageUnavailable();
    throw asQueueStorageError(error);
  }
}

/**
 * The page's connection; the old local-storage queues are moved over before it is first used.
 * A failed open is tried again on the next use.
 */
export function queueDatabase(): Promise<QueueDatabase> {
  if (!opening) {
    const attempt = open();
    opening = attempt;
    attempt.catch(() => {
      if (opening === attempt) opening = null;
    });
  }
  return opening;
}

type Stores = StoreNames<QueueSchema>;

/**
 * Runs `work` in one read-write transaction and answers once the transaction has completed,
 * so a caller that reports something as stored can rely on it.
 */
export async function inWriteTransaction<R, S extends Stores>(
  stores: S[],
  work: (tx: IDBPTransaction<QueueSchema, S[], 'readwrite'>) => Promise<R>,
): Promise<R> {
  const db = await queueDatabase();
  let tx: IDBPTransaction<QueueSchema, S[], 'readwrite'>;
  try {
    tx = db.transaction(stores, 'readwrite', { durability: 'strict' });
  } catch (error) {
    throw asQueueStorageError(error);
  }
  try {
    const result = await work(tx);
    await tx.done;
    return result;
  } catch (error) {
    try {
      tx.abort();
    } catch {
      // already finished
    }
    // The transaction's own failure is the one that explains the error.
    await tx.done.catch(() => undefined);
    throw asQueueStorageError(error);
  }
}

/** The records of one store in queue order, with their keys. */
export async function readRecords(store: QueueStoreName): Promise<Array<{ key: number; record: QueueRecord }>> {
  const db = await queueDatabase();
  try {
    const tx = db.transaction(store, 'readonly');
    const [keys, records] = await Promise.all([tx.store.getAllKeys(), tx.store.getAll(), tx.done]);
    return keys.map((key, index) => ({ key, record: records[index] as QueueRecord }));
  } catch (error) {
    throw asQueueStorageError(error);
  }
}
