import type { DBSchema, IDBPDatabase } from 'idb';

export const QUEUE_DATABASE = 'quillo-offline';
export const QUEUE_DATABASE_VERSION = 2;

export const VOCABULARY_STORE = 'pending-vocabularies';
export const ATTEMPT_STORE = 'pending-attempts';
export const COMPLETION_STORE = 'pending-completions';
/** Which entries of the old local-storage queues were already moved (see legacyQueues). */
export const MOVED_STORE = 'moved-entries';
/** Preference changes the service has not stored yet, one record per learner. */
export const PREFERENCE_STORE = 'pending-preferences';

/** Every store the database must hold; one that is missing means the file is damaged. */
export const DATABASE_STORES = [VOCABULARY_STORE, ATTEMPT_STORE, COMPLETION_STORE, MOVED_STORE, PREFERENCE_STORE] as const;

export type QueueStoreName = typeof VOCABULARY_STORE | typeof ATTEMPT_STORE | typeof COMPLETION_STORE;

/** A drain that is sending the entry: no other drain sends it meanwhile. */
export interface Claim {
  drain: string;
  /** Until when the claim holds where pages cannot share a lock (ms since the epoch). */
  until: number;
}

/** One stored entry. `value` is kept as it came, a malformed one included (set aside, never sent). */
export interface QueueRecord {
  value: unknown;
  claim?: Claim;
}

export interface QueueSchema extends DBSchema {
  [VOCABULARY_STORE]: { key: number; value: QueueRecord };
  [ATTEMPT_STORE]: { key: number; value: QueueRecord };
  [COMPLETION_STORE]: { key: number; value: QueueRecord };
  [MOVED_STORE]: { key: string; value: number };
  [PREFERENCE_STORE]: { key: string; value: Record<string, unknown> };
}

export type QueueDatabase = IDBPDatabase<QueueSchema>;

/** The local-storage key each queue was kept under before it moved here. */
export const LEGACY_QUEUE_KEYS: Record<QueueStoreName, string> = {
  [VOCABULARY_STORE]: '@quillo/pending-vocabularies',
  [ATTEMPT_STORE]: '@quillo/pending-attempts',
  [COMPLETION_STORE]: '@quillo/pending-completions',
};
