import { openDB, type IDBPTransaction, type StoreNames } from 'idb';
import { moveLegacyQueues } from './legacyQueues';
import {
  ATTEMPT_STORE,
  COMPLETION_STORE,
  MOVED_STORE,
  QUEUE_DATABASE,
  QUEUE_DATABASE_VERSION,
  VOCABULARY_STORE,
  type QueueDatabase,
  type QueueRecord,
  type QueueSchema,
  type QueueStoreName,
} from './queueSchema';

// The offline queues live in IndexedDB: a committed transaction has left the page for the
// browser's storage (unlike local storage, which a web view may hold back for a while), and
// every page of the origin reads what another page committed at once.

let opening: Promise<QueueDatabase> | null = null;

async function open(): Promise<QueueDatabase> {
  const db = await openDB<QueueSchema>(QUEUE_DATABASE, QUEUE_DATABASE_VERSION, {
    upgrade(database) {
      // Keys increase with every insert, so key order is queue order.
      for (const store of [VOCABULARY_STORE, ATTEMPT_STORE, COMPLETION_STORE] as const) {
        database.createObjectStore(store, { autoIncrement: true });
      }
      database.createObjectStore(MOVED_STORE);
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
  await moveLegacyQueues(db);
  return db;
}

/** The page's connection; the old local-storage queues are moved over before it is first used. */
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
  const tx = db.transaction(stores, 'readwrite', { durability: 'strict' });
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
    throw error;
  }
}

/** The records of one store in queue order, with their keys. */
export async function readRecords(store: QueueStoreName): Promise<Array<{ key: number; record: QueueRecord }>> {
  const db = await queueDatabase();
  const tx = db.transaction(store, 'readonly');
  const [keys, records] = await Promise.all([tx.store.getAllKeys(), tx.store.getAll(), tx.done]);
  return keys.map((key, index) => ({ key, record: records[index] as QueueRecord }));
}
