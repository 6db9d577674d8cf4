import { makeIntentKey } from '../core/intentKeys';
import { locksSpanPages } from './locks';
import { inWriteTransaction, readRecords } from './queueDatabase';
import type { Claim, QueueRecord, QueueStoreName } from './queueSchema';
import type { ReplayOutcome } from './replayOutcome';

/** Says whether a stored value is a well-formed entry of a queue. */
export type EntryCheck<T> = (value: unknown) => value is T;

/** How long a drain's claim keeps other pages off an entry where pages share no lock. */
const CLAIM_LEASE_MS = 120_000;

const reportedStores = new Set<string>();

function reportSetAside(store: string, count: number): void {
  if (count === 0 || reportedStores.has(store)) return;
  reportedStores.add(store);
  console.warn(`[offline-queue] ${count} malformed entries in ${store} set aside - the rest is replayed`);
}

/** The time of queuing, "-", and eight base-36 characters of a random fraction: an entry's id is the key its write is sent with. */
export const makeQueueEntryId = makeIntentKey;

/** Under a lock that spans pages, a claim by another drain is one that ended without an answer. */
function isLiveClaim(claim: Claim | undefined, drain: string): boolean {
  if (!claim || claim.drain === drain) return false;
  return !locksSpanPages() && claim.until > Date.now();
}

export interface ReplayRun<T> {
  /** The entries the service took, in the order sent. */
  sent: T[];
  /** A replay answered "retry later": the rest stays queued. */
  stopped: boolean;
}

/**
 * One offline queue: an IndexedDB store of entries, oldest first. Every change is one
 * transaction, so pages never overwrite each other's entries, and it has completed (the
 * entry is stored) before the change answers. Values that are not well-formed entries are
 * kept where they are and never sent.
 */
export function defineQueue<T extends { id: string }>(store: QueueStoreName, isEntry: EntryCheck<T>) {
  function entriesOf(records: QueueRecord[]): T[] {
    const entries: T[] = [];
    for (const record of records) if (isEntry(record.value)) entries.push(record.value);
    reportSetAside(store, records.length - entries.length);
    return entries;
  }

  async function list(): Promise<T[]> {
    return entriesOf((await readRecords(store)).map(({ record }) => record));
  }

  /** Reads the entries and adds what `decide` asks for, in one transaction; answers its result. */
  function insert<R>(decide: (entries: T[]) => { add?: T; result: R }): Promise<R> {
    return inWriteTransaction([store], async (tx) => {
      const entries = entriesOf(await tx.objectStore(store).getAll());
      const { add, result } = decide(entries);
      if (add) await tx.objectStore(store).add({ value: add });
      return result;
    });
  }

  /** Marks the entry as being sent by `drain`; answers it, or null when it is gone or another drain has it. */
  function claim(key: number, drain: string): Promise<T | null> {
    return inWriteTransaction([store], async (tx) => {
      const record = await tx.objectStore(store).get(key);
      if (!record || !isEntry(record.value) || isLiveClaim(record.claim, drain)) return null;
      await tx.objectStore(store).put({ value: record.value, claim: { drain, until: Date.now() + CLAIM_LEASE_MS } }, key);
      return record.value;
    });
  }

  function release(key: number, drain: string): Promise<void> {
    return inWriteTransaction([store], async (tx) => {
      const record = await tx.objectStore(store).get(key);
      if (record?.claim?.drain === drain) await tx.objectStore(store).put({ value: record.value }, key);
    });
  }

  function removeKey(key: number): Promise<void> {
    return inWriteTransaction([store], (tx) => tx.objectStore(store).delete(key));
  }

  return {
    store,
    list,
    insert,
    /** Adds an entry under an id that no queued entry has. */
    append: (entry: T): Promise<T> =>
      insert((entries) => {
        let unique = entry;
        for (let suffix = 2; entries.some((queued) => queued.id === unique.id); suffix += 1) {
          unique = { ...entry, id: `${entry.id}-${suffix}` };
        }
        return { add: unique, result: unique };
      }),
    /** Removes the one entry with this id (the first, as replays go oldest first). */
    remove: (id: string): Promise<void> =>
      inWriteTransaction([store], async (tx) => {
        for (let cursor = await tx.objectStore(store).openCursor(); cursor; cursor = await cursor.continue()) {
          const { value } = cursor.value;
          if (isEntry(value) && value.id === id) {
            await cursor.delete();
            return;
          }
        }
      }),
    /**
     * Replays the entries `pick` selects, oldest first, each claimed in its own transaction
     * before it is sent, so no other drain sends it meanwhile. A sent or refused entry is
     * removed; "retry later" releases the entry and stops.
     */
    async replayEach(pick: (entry: T) => boolean, send: (entry: T) => Promise<ReplayOutcome>): Promise<ReplayRun<T>> {
      const drain = makeQueueEntryId();
      const sent: T[] = [];
      const candidates = (await readRecords(store)).filter(({ record }) => isEntry(record.value) && pick(record.value));
      for (const { key } of candidates) {
        const entry = await claim(key, drain);
        if (!entry) continue;
        const outcome = await send(entry);
        if (outcome === 'retryLater') {
          await release(key, drain);
          return { sent, stopped: true };
        }
        await removeKey(key);
        if (outcome === 'sent') sent.push(entry);
      }
      return { sent, stopped: false };
    },
  };
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The fields every queued entry carries. */
export function hasQueueEntryFields(value: unknown): value is Record<string, unknown> & { id: string } {
  return (
    isRecord(value) &&
    typeof value.id === 'string' &&
    value.id.length > 0 &&
    typeof value.queuedAt === 'number' &&
    (value.userId === undefined || value.userId === null || typeof value.userId === 'string')
  );
}

/** Entries without a learner belong to whoever drains them. */
export function belongsTo(entry: { userId?: string | null }, userId: string | null | undefined): boolean {
  return entry.userId === undefined || entry.userId === null || entry.userId === userId;
}
