// The device's session, as every page of the app follows it. A sign-in, a sign-out or a
// refresh saved by one page reaches the others through two signals, whichever comes first:
// the storage event of local storage and a message on a channel sent once the shared copy has
// committed. Either one only says "look again": what counts is the latest saved session, read
// where every page sees it.
import { readSharedSession, sharedSessionWritten, type SharedSession } from './sharedSession';
import { getSessionSavedAt, getTokens, TOKEN_KEYS } from './tokenStorage';

const CHANNEL_NAME = 'quillo.session';
const SESSION_KEYS: ReadonlySet<string> = new Set(Object.values(TOKEN_KEYS));

let channel: BroadcastChannel | null | undefined;

/** One channel per page, so that a page never hears its own announcements. */
function pageChannel(): BroadcastChannel | null {
  if (channel === undefined) channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL_NAME) : null;
  return channel;
}

/** This page's local storage copy; undefined when storage cannot be read. */
export function readLocalSession(): SharedSession | undefined {
  try {
    return { session: getTokens(), savedAt: getSessionSavedAt() };
  } catch {
    return undefined;
  }
}

/**
 * The latest saved session (null: signed out): the shared copy, unless this page's local
 * storage holds a later one (a page that stopped between writing the two).
 */
export async function readCurrentSession(): Promise<SharedSession | undefined> {
  // This page's own last change is committed before it is compared with the others'.
  await sharedSessionWritten();
  const shared = await readSharedSession();
  const local = readLocalSession();
  if (!shared) return local;
  return local && local.savedAt > shared.savedAt ? local : shared;
}

/** How long a request waits for the shared copy before it goes with this page's local copy. */
export const SHARED_READ_LIMIT_MS = 2_000;

/**
 * `readCurrentSession` for a request about to leave: a database that does not answer in time
 * (its open blocked, or flooded on a busy machine) must not hold every request of the page
 * until its deadline, so after `limitMs` this page's local storage copy answers instead.
 */
export function readCurrentSessionWithin(limitMs: number = SHARED_READ_LIMIT_MS): Promise<SharedSession | undefined> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const late = new Promise<SharedSession | undefined>((resolve) => {
    timer = setTimeout(() => resolve(readLocalSession()), limitMs);
  });
  return Promise.race([readCurrentSession(), late]).finally(() => clearTimeout(timer));
}

/** Tells the other pages that this page saved a change of the session. */
export function announceSessionChange(): void {
  try {
    pageChannel()?.postMessage({ kind: 'session-changed' });
  } catch {
    // A page being torn down can no longer post; the storage event still reaches the others.
  }
}

/** Calls `look` whenever another page may have changed the session; answers the function that stops. */
export function onOtherPagesSessionChange(look: () => void): () => void {
  const onStorage = (event: StorageEvent) => {
    // A null key is a whole storage cleared.
    if (event.key === null || SESSION_KEYS.has(event.key)) look();
  };
  const current = pageChannel();
  window.addEventListener('storage', onStorage);
  current?.addEventListener('message', look);
  return () => {
    window.removeEventListener('storage', onStorage);
    current?.removeEventListener('message', look);
  };
}
