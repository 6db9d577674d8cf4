import { readStored, writeStored } from '@/stores/localStore';
import { withLock } from './locks';

/** Says whether a stored value is a well-formed entry of a queue. */
export type EntryCheck<T> = (value: unknown) => value is T;

interface QueueContents<T> {
  entries: T[];
  /** Malformed values: kept in storage as they are, never sent. */
  setAside: unknown[];
}

const reportedKeys = new Set<string>();

function reportSetAside(key: string, count: number): void {
  if (count === 0 || reportedKeys.has(key)) return;
  reportedKeys.add(key);
  console.warn(`[offline-queue] ${count} malformed entries in ${key} set aside - the rest is replayed`);
}

function readContents<T>(key: string, isEntry: EntryCheck<T>): QueueContents<T> {
  let text: string | null;
  try {
    text = readStored(key);
  } catch {
    return { entries: [], setAside: [] };
  }
  if (text === null) return { entries: [], setAside: [] };
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return { entries: [], setAside: [] };
  }
  if (!Array.isArray(value)) return { entries: [], setAside: [] };
  const contents: QueueContents<T> = { entries: [], setAside: [] };
  for (const item of value as unknown[]) {
    if (isEntry(item)) contents.entries.push(item);
    else contents.setAside.push(item);
  }
  reportSetAside(key, contents.setAside.length);
  return contents;
}

/** The time of queuing, "-", and eight base-36 characters of a random fraction. */
export function makeQueueEntryId(now: number = Date.now(), random: number = Math.random()): string {
  return `${now}-${random.toString(36).slice(2, 10)}`;
}

/**
 * One offline queue: a storage key holding a JSON array, oldest entry first. Every read and
 * change happens under the queue's lock, so pages never overwrite each other's entries.
 */
export function defineQueue<T extends { id: string }>(key: string, isEntry: EntryCheck<T>) {
  const lockName = `${key}#lock`;

  /** Reads, changes and writes the queue under its lock; answers what `change` answers. */
  function update<R>(change: (entries: T[]) => { entries: T[]; result: R }): Promise<R> {
    return withLock(lockName, () => {
      const { entries, setAside } = readContents(key, isEntry);
      const changed = change(entries);
      writeStored(key, JSON.stringify([...setAside, ...changed.entries]));
      return changed.result;
    });
  }

  return {
    key,
    /** The well-formed entries, read without the lock (for checks inside a drain). */
    read: (): T[] => readContents(key, isEntry).entries,
    list: (): Promise<T[]> => withLock(lockName, () => readContents(key, isEntry).entries),
    update,
    /** Adds an entry under an id that no queued entry has. */
    append: (entry: T): Promise<T> =>
      update((entries) => {
        let unique = entry;
        for (let suffix = 2; entries.some((queued) => queued.id === unique.id); suffix += 1) {
          unique = { ...entry, id: `${entry.id}-${suffix}` };
        }
        return { entries: [...entries, unique], result: unique };
      }),
    /** Removes the one entry with this id (the first, as replays go oldest first). */
    remove: (id: string): Promise<void> =>
      update((entries) => {
        const index = entries.findIndex((entry) => entry.id === id);
        return { entries: index < 0 ? entries : entries.filter((_, at) => at !== index), result: undefined };
      }),
    has: (id: string): boolean => readContents(key, isEntry).entries.some((entry) => entry.id === id),
  };
}

export type OfflineQueue<T extends { id: string }> = ReturnType<typeof defineQueue<T>>;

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
