import { inWriteTransaction, queueDatabase } from './queueDatabase';
import { PREFERENCE_STORE } from './queueSchema';
import { isRecord } from './queueStorage';
import { asQueueStorageError } from './storageStatus';

// Preference changes made on this device that the service has not stored yet, kept as the
// offline queues are: a choice the app said it will retry is still there after a restart.
// One record per learner, field by field, so a change made in one window never drops what
// another window keeps pending.

export type PendingPreferenceFields = Readonly<Record<string, unknown>>;

function sameValue(a: unknown, b: unknown): boolean {
  return a === b || JSON.stringify(a) === JSON.stringify(b);
}

/** The learner's pending fields; a stored value that is not a record reads as none. */
export async function readPendingPreferences(userId: string): Promise<PendingPreferenceFields> {
  const db = await queueDatabase();
  try {
    const stored: unknown = await db.get(PREFERENCE_STORE, userId);
    return isRecord(stored) ? stored : {};
  } catch (error) {
    throw asQueueStorageError(error);
  }
}

/** Adds (or replaces) fields to send; answers once they are stored. */
export function addPendingPreferences(userId: string, fields: PendingPreferenceFields): Promise<void> {
  return inWriteTransaction([PREFERENCE_STORE], async (tx) => {
    const store = tx.objectStore(PREFERENCE_STORE);
    const stored: unknown = await store.get(userId);
    await store.put({ ...(isRecord(stored) ? stored : {}), ...fields }, userId);
  });
}

/** The service holds these values: forgets each field still pending with that same value. */
export function dropSettledPreferences(userId: string, settled: PendingPreferenceFields): Promise<void> {
  return inWriteTransaction([PREFERENCE_STORE], async (tx) => {
    const store = tx.objectStore(PREFERENCE_STORE);
    const stored: unknown = await store.get(userId);
    if (!isRecord(stored)) return;
    const left: Record<string, unknown> = { ...stored };
    for (const [key, value] of Object.entries(settled)) {
      if (Object.hasOwn(left, key) && sameValue(left[key], value)) delete left[key];
    }
    if (Object.keys(left).length === 0) await store.delete(userId);
    else if (Object.keys(left).length !== Object.keys(stored).length) await store.put(left, userId);
  });
}
