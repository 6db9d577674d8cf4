import type { LearnerSession } from '../core/client';
import { makeIntentKey } from '../core/intentKeys';
import { locksSpanPages } from './locks';
import { inWriteTransaction, readRecords } from './queueDatabase';
import { announceQueued } from './queueEvents';
import { hearQueuedFates, tellQueuedFate } from './queuedFates';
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

const reportedOwnerless = new Set<string>();

function reportOwnerless(store: string, count: number): void {
  if (count === 0 || reportedOwnerless.has(store)) return;
  reportedOwnerless.add(store);
  console.warn(`[offline-queue] ${count} entries in ${store} name no learner - kept on this device, never sent`);
}

/** The fields a queue's entries share; `userId` is the learner the entry belongs to. */
export interface QueueEntry {
  id: string;
  userId?: string;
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
export function defineQueue<T extends QueueEntry>(store: QueueStoreName, isEntry: EntryCheck<T>) {
  function entriesOf(records: QueueRecord[]): T[] {
    const entries: T[] = [];
    for (const record of records) if (isEntry(record.value)) entries.push(record.value);
    reportSetAside(store, records.length - entries.length);
    return entries;
  }

  async function list(): Promise<T[]> {
    return entriesOf((await readRecords(store)).map(({ record }) => record));
  }

  /**
   * Reads the entries and adds what `decide` asks for, in one transaction; answers its result
   * once that has completed. An entry added is announced to this page's drain.
   */
  async function insert<R>(decide: (entries: T[]) => { add?: T & { userId: string }; result: R }): Promise<R> {
    let added: string | undefined;
    hearQueuedFates();
    const result = await inWriteTransaction([store], async (tx) => {
      const entries = entriesOf(await tx.objectStore(store).getAll());
      const decision = decide(entries);
      if (decision.add) {
        await tx.objectStore(store).add({ value: decision.add });
        added = decision.add.userId;
      }
      return decision.result;
    });
    if (added !== undefined) announceQueued(added);
    return result;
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
    /** Adds an entry of its learner under an id that no queued entry has. */
    append: (entry: T & { userId: string }): Promise<T> =>
      insert((entries) => {
        let unique = entry;
        for (let suffix = 2; entries.some((queued) => queued.id === unique.id); suffix += 1) {
          unique = { ...entry, id: `${entry.id}-${suffix}` };
        }
        return { add: unique, result: unique };
      }),
    /** Removes every entry of the learner, claimed ones too: work that can go nowhere now. */
    dropOwnedBy: (learner: string): Promise<void> =>
      inWriteTransaction([store], async (tx) => {
        for (let cursor = await tx.objectStore(store).openCursor(); cursor; cursor = await cursor.continue()) {
          const { value } = cursor.value;
          if (isEntry(value) && value.userId === learner) await cursor.delete();
        }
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
     * Replays the entries of the session's learner that `pick` selects, oldest first, each
     * claimed in its own transaction before it is sent, so no other drain sends it meanwhile.
     * A sent or refused entry is removed; "retry later" releases the entry and stops, and so
     * does the end of the session (the learner signed out or another signed in): whatever is
     * left waits for its own learner. Entries of other learners, and entries that name none,
     * are never sent here.
     */
    async replayEach(
      session: LearnerSession,
      pick: (entry: T) => boolean,
      send: (entry: T) => Promise<ReplayOutcome>,
    ): Promise<ReplayRun<T>> {
      const drain = makeQueueEntryId();
      const sent: T[] = [];
      const owned = (entry: T) => entry.userId === session.learner;
      const candidates: number[] = [];
      let ownerless = 0;
      for (const { key, record } of await readRecords(store)) {
        if (!isEntry(record.value)) continue;
        if (!hasOwner(record.value)) ownerless += 1;
        else if (owned(record.value) && pick(record.value)) candidates.push(key);
      }
      reportOwnerless(store, ownerless);
      for (const key of candidates) {
        if (session.signal.aborted) return { sent, stopped: true };
        const entry = await claim(key, drain);
        if (!entry) continue;
        // The learner may have signed out while the entry was being claimed.
        if (session.signal.aborted) {
          await release(key, drain);
          return { sent, stopped: true };
        }
        const outcome = await send(entry);
        if (outcome === 'retryLater') {
          await release(key, drain);
          return { sent, stopped: true };
        }
        await removeKey(key);
        tellQueuedFate(store, entry.id, outcome === 'sent' ? 'stored' : 'dropped');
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

/**
 * Whether a stored entry names its learner. One that does not (kept by an earlier version while
 * nobody was signed in) cannot be told apart from another learner's: it stays on the device and
 * is never sent, since sending it could store it in the wrong learner's account.
 */
function hasOwner(value: unknown): boolean {
  return isRecord(value) && typeof value.userId === 'string' && value.userId !== '';
}

/** The entries of one learner among `entries`. */
export function ownedBy<T extends QueueEntry>(entries: readonly T[], learner: string): T[] {
  return entries.filter((entry) => entry.userId === learner);
}
