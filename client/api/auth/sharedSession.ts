// The session as every page of the origin sees it at once. Local storage holds the session for
// a page's synchronous start, but a write by another page reaches it only after a while (in
// separate renderer processes, tens of milliseconds), long enough for a page to present a
// refresh token that another page already exchanged: with rotating refresh tokens the provider
// then revokes the whole grant. IndexedDB shows a committed write to every page at once, so
// the refresh reads and writes the session here, under its lock.
//
// The record mirrors local storage and carries when it was saved: whichever of the two was
// saved later is the session (a page that crashed between the two writes left local storage
// ahead). The database holds nothing that local storage does not, so one that cannot be
// opened is deleted and made again, and where that fails too the pages fall back to local
// storage alone.
import { deleteDB, openDB, type DBSchema, type IDBPDatabase } from 'idb';
import type { AuthSession } from './tokenStorage';

export const SESSION_DATABASE = 'quillo-session';
const SESSION_STORE = 'session';
const CURRENT = 'current';

/** A saved session, or a sign-out (`session` null), with the time it was saved. */
export interface SharedSession {
  session: AuthSession | null;
  savedAt: number;
}

interface SessionSchema extends DBSchema {
  [SESSION_STORE]: { key: string; value: SharedSession };
}

let opening: Promise<IDBPDatabase<SessionSchema> | null> | null = null;

function openOnce(): Promise<IDBPDatabase<SessionSchema>> {
  const pending = openDB<SessionSchema>(SESSION_DATABASE, 1, {
    upgrade(database) {
      database.createObjectStore(SESSION_STORE);
    },
    blocking() {
      void pending.then((db) => db.close());
      opening = null;
    },
    terminated() {
      opening = null;
    },
  });
  return pending;
}

async function open(): Promise<IDBPDatabase<SessionSchema> | null> {
  if (typeof indexedDB === 'undefined') return null;
  try {
    return await openOnce();
  } catch (first) {
    console.warn('[auth] shared session unreadable - making it again', first);
  }
  try {
    await deleteDB(SESSION_DATABASE);
    return await openOnce();
  } catch (second) {
    console.warn('[auth] shared session unavailable - using local storage alone', second);
    return null;
  }
}

function database(): Promise<IDBPDatabase<SessionSchema> | null> {
  if (!opening) {
    const attempt = open();
    opening = attempt;
    // A page that could not open it tries again on its next refresh.
    void attempt.then((db) => {
      if (!db && opening === attempt) opening = null;
    });
  }
  return opening;
}

function isSession(value: unknown): value is AuthSession {
  if (typeof value !== 'object' || value === null) return false;
  const { accessToken, refreshToken, idToken, expiresAt } = value as Record<string, unknown>;
  return (
    typeof accessToken === 'string' &&
    accessToken !== '' &&
    (refreshToken === undefined || typeof refreshToken === 'string') &&
    (idToken === undefined || typeof idToken === 'string') &&
    (expiresAt === undefined || typeof expiresAt === 'number')
  );
}

/** The shared record; undefined when there is none yet, it is malformed or the database is unusable. */
export async function readSharedSession(): Promise<SharedSession | undefined> {
  try {
    const db = await database();
    const record: unknown = await db?.get(SESSION_STORE, CURRENT);
    if (typeof record !== 'object' || record === null) return undefined;
    const { session, savedAt } = record as Record<string, unknown>;
    if (typeof savedAt !== 'number' || !(session === null || isSession(session))) return undefined;
    return { session, savedAt };
  } catch (error) {
    console.warn('[auth] shared session unreadable', error);
    return undefined;
  }
}

let lastWrite: Promise<void> = Promise.resolve();

/**
 * Saves the session (null: signed out) for every page; answers once the write has committed.
 * Writes of one page commit in the order they were made.
 */
export function writeSharedSession(record: SharedSession): Promise<void> {
  const write = lastWrite.then(async () => {
    try {
      const db = await database();
      if (!db) return;
      const tx = db.transaction(SESSION_STORE, 'readwrite', { durability: 'strict' });
      await Promise.all([tx.store.put(record, CURRENT), tx.done]);
    } catch (error) {
      console.warn('[auth] shared session not saved', error);
    }
  });
  lastWrite = write;
  return write;
}

/** Settles once every write this page made so far has committed (or failed). */
export function sharedSessionWritten(): Promise<void> {
  return lastWrite;
}
