import type { ApiClient, LearnerSession } from '@/api/core';
import { withLock } from './locks';
import { inWriteTransaction, queueDatabase } from './queueDatabase';
import { announceQueued } from './queueEvents';
import { PREFERENCE_STORE } from './queueSchema';
import { isRecord } from './queueStorage';
import { replay } from './replayOutcome';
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

/**
 * Adds (or replaces) fields to send; answers once they are stored. `sendLater: false` keeps them
 * on the device only, for a write the page is about to send itself: the page's drain takes them
 * up once `sendPendingPreferencesLater` says that send failed, not while it is under way.
 */
export async function addPendingPreferences(userId: string, fields: PendingPreferenceFields, { sendLater = true } = {}): Promise<void> {
  await inWriteTransaction([PREFERENCE_STORE], async (tx) => {
    const store = tx.objectStore(PREFERENCE_STORE);
    const stored: unknown = await store.get(userId);
    await store.put({ ...(isRecord(stored) ? stored : {}), ...fields }, userId);
  });
  if (sendLater) announceQueued(userId);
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

export function dropPendingPreferencesOf(userId: string): Promise<void> {
  return inWriteTransaction([PREFERENCE_STORE], (tx) => tx.objectStore(PREFERENCE_STORE).delete(userId));
}

const DRAIN_LOCK = '@quillo/drain/preferences';

/**
 * Sends the session's learner's pending fields in one PATCH. Once the service has answered
 * (took them, or refused them for good) the fields still pending with the values sent are
 * forgotten; answers how many PATCHes the service took and whether the replay stopped.
 */
export function drainPendingPreferences(client: ApiClient, session: LearnerSession): Promise<{ succeeded: number; stopped: boolean }> {
  return withLock(DRAIN_LOCK, async () => {
    const fields = await readPendingPreferences(session.learner);
    if (Object.keys(fields).length === 0) return { succeeded: 0, stopped: false };
    // Signed out (or another learner signed in) meanwhile: the fields wait for their learner.
    if (session.signal.aborted) return { succeeded: 0, stopped: true };
    const outcome = await replay(client, session, { method: 'PATCH', path: '/v1/preferences', body: fields });
    if (outcome === 'retryLater') return { succeeded: 0, stopped: true };
    await dropSettledPreferences(session.learner, fields);
    return { succeeded: outcome === 'sent' ? 1 : 0, stopped: false };
  });
}

/** How many fields of the learner wait to be sent. */
export async function countPendingPreferences(userId: string): Promise<number> {
  return Object.keys(await readPendingPreferences(userId)).length;
}
