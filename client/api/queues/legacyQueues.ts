import { readStored, removeStored } from '@/stores/localStore';
import { LEGACY_QUEUE_KEYS, MOVED_STORE, type QueueDatabase, type QueueStoreName } from './queueSchema';

// Earlier versions kept each queue as a JSON array in local storage. Each stored value moves
// into its store together with a marker named after the value itself, in one transaction; the
// local-storage key goes only after that transaction completed. A move cut short anywhere is
// simply run again at the next start: marked values are not added twice, and a page that
// still sees an old copy of local storage adds nothing either.

function storedValues(text: string): unknown[] {
  try {
    const value: unknown = JSON.parse(text);
    if (Array.isArray(value)) return value as unknown[];
  } catch {
    // not JSON: kept below as it is
  }
  // Whatever it is, it is kept aside rather than dropped unseen.
  return [text];
}

function identityOf(value: unknown): string {
  if (typeof value === 'object' && value !== null && typeof (value as { id?: unknown }).id === 'string') {
    return `id:${(value as { id: string }).id}`;
  }
  return `json:${JSON.stringify(value) ?? String(value)}`;
}

/** A name for each value that stays the same as long as the stored array does. */
function markerNames(key: string, values: unknown[]): string[] {
  const seen = new Map<string, number>();
  return values.map((value) => {
    const identity = identityOf(value);
    const occurrence = seen.get(identity) ?? 0;
    seen.set(identity, occurrence + 1);
    return `${key}\n${identity}\n${occurrence}`;
  });
}

async function moveQueue(db: QueueDatabase, store: QueueStoreName, key: string): Promise<void> {
  const text = readStored(key);
  if (text === null) return;
  const values = storedValues(text);
  const markers = markerNames(key, values);
  const tx = db.transaction([store, MOVED_STORE], 'readwrite', { durability: 'strict' });
  // A move cut off by a failed write ends with that failure; the aborted transaction adds nothing.
  tx.done.catch(() => undefined);
  const moved = tx.objectStore(MOVED_STORE);
  for (const [index, value] of values.entries()) {
    const marker = markers[index] as string;
    if ((await moved.get(marker)) !== undefined) continue;
    await tx.objectStore(store).add({ value });
    await moved.put(Date.now(), marker);
  }
  await tx.done;
  // An older page that changed the key meanwhile keeps its change for the next start's move.
  if (readStored(key) === text) removeStored(key);
}

/** Moves the queues of earlier versions out of local storage; a failure leaves them there for the next start. */
export async function moveLegacyQueues(db: QueueDatabase): Promise<void> {
  for (const [store, key] of Object.entries(LEGACY_QUEUE_KEYS) as Array<[QueueStoreName, string]>) {
    try {
      await moveQueue(db, store, key);
    } catch (error) {
      console.warn(`[offline-queue] ${key} could not be moved yet`, error);
    }
  }
}
