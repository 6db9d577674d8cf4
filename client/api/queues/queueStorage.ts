import { readStored, writeStored } from '@/stores/localStore';
import { withLock } from './locks';

/** A queue is one storage key holding a JSON array, oldest entry first. */
export function readQueue<T>(key: string): T[] {
  let text: string | null;
  try {
    text = readStored(key);
  } catch {
    return [];
  }
  if (text === null) return [];
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? (value as T[]) : [];
  } catch {
    return [];
  }
}

function lockNameOf(key: string): string {
  return `${key}#lock`;
}

/** Reads, changes and writes a queue under its lock; answers what `change` answers. */
export function updateQueue<T, R>(key: string, change: (entries: T[]) => { entries: T[]; result: R }): Promise<R> {
  return withLock(lockNameOf(key), () => {
    const { entries, result } = change(readQueue<T>(key));
    writeStored(key, JSON.stringify(entries));
    return result;
  });
}

export function listQueue<T>(key: string): Promise<T[]> {
  return withLock(lockNameOf(key), () => readQueue<T>(key));
}

export function appendToQueue<T>(key: string, entry: T): Promise<T> {
  return updateQueue<T, T>(key, (entries) => ({ entries: [...entries, entry], result: entry }));
}

export function removeFromQueue<T extends { id: string }>(key: string, id: string): Promise<void> {
  return updateQueue<T, void>(key, (entries) => ({ entries: entries.filter((entry) => entry.id !== id), result: undefined }));
}

/** The time of queuing, "-", and eight base-36 characters of a random fraction. */
export function makeQueueEntryId(now: number = Date.now(), random: number = Math.random()): string {
  return `${now}-${random.toString(36).slice(2, 10)}`;
}

/** Entries without a learner belong to whoever drains them. */
export function belongsTo(entry: { userId?: string | null }, userId: string | null | undefined): boolean {
  return entry.userId === undefined || entry.userId === null || entry.userId === userId;
}
