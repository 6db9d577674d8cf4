// What became of an entry of the offline queues once a replay settled it: stored by the service,
// or dropped because the service refused it. A screen that told the learner "pending" watches its
// entry and shows the stored state then, whichever of the app's pages ran the replay.
import { useEffect, useMemo, useState } from 'react';
import { ATTEMPT_STORE, COMPLETION_STORE, VOCABULARY_STORE, type QueueStoreName } from './queueSchema';

export type QueuedFate = 'stored' | 'dropped';

type Listener = (key: string, fate: QueuedFate) => void;

const CHANNEL_NAME = 'quillo.queue-fates';
const STORES: readonly string[] = [VOCABULARY_STORE, ATTEMPT_STORE, COMPLETION_STORE];
/** Fates kept for a screen that starts watching after its entry was settled; the oldest go first. */
const KEPT_FATES = 200;
const MAX_ID_LENGTH = 128;

const heard = new Map<string, QueuedFate>();
const listeners = new Set<Listener>();
let channel: BroadcastChannel | null | undefined;

const keyOf = (store: QueueStoreName, id: string) => `${store}/${id}`;

function note(key: string, fate: QueuedFate): void {
  heard.delete(key);
  heard.set(key, fate);
  if (heard.size > KEPT_FATES) heard.delete(heard.keys().next().value ?? '');
  for (const listener of [...listeners]) listener(key, fate);
}

/** A fate another page told, or null when the message is not one. */
export function parseFateMessage(data: unknown): { key: string; fate: QueuedFate } | null {
  if (typeof data !== 'object' || data === null) return null;
  const { kind, store, id, fate } = data as Record<string, unknown>;
  if (kind !== 'queue-fate' || typeof store !== 'string' || !STORES.includes(store)) return null;
  if (typeof id !== 'string' || id.length === 0 || id.length > MAX_ID_LENGTH) return null;
  if (fate !== 'stored' && fate !== 'dropped') return null;
  return { key: `${store}/${id}`, fate };
}

/** One channel per page, so that a page never hears its own fates twice. */
function pageChannel(): BroadcastChannel | null {
  if (channel === undefined) {
    channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL_NAME) : null;
    channel?.addEventListener('message', (event: MessageEvent<unknown>) => {
      const message = parseFateMessage(event.data);
      if (message) note(message.key, message.fate);
    });
  }
  return channel;
}

/**
 * Starts hearing the fates the app's other pages tell. Called before an entry is queued, so a
 * replay in another page that settles it at once is not missed.
 */
export function hearQueuedFates(): void {
  pageChannel();
}

/** Tells this page and the app's other pages what became of a queued entry. */
export function tellQueuedFate(store: QueueStoreName, id: string, fate: QueuedFate): void {
  note(keyOf(store, id), fate);
  try {
    pageChannel()?.postMessage({ kind: 'queue-fate', store, id, fate });
  } catch {
    // A page being torn down can no longer post; the others keep "pending" until they show again.
  }
}

/** Calls `onFate` once the entry is settled (at once when it already is); answers the unsubscribe. */
export function watchQueuedEntry(store: QueueStoreName, id: string, onFate: (fate: QueuedFate) => void): () => void {
  hearQueuedFates();
  const key = keyOf(store, id);
  const known = heard.get(key);
  if (known) {
    onFate(known);
    return () => undefined;
  }
  const listener: Listener = (settled, fate) => {
    if (settled !== key) return;
    listeners.delete(listener);
    onFate(fate);
  };
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** The fates of the given entries of one queue that are settled so far, by entry id. */
export function useQueuedFates(store: QueueStoreName, ids: readonly string[]): Readonly<Record<string, QueuedFate>> {
  const [fates, setFates] = useState<Readonly<Record<string, QueuedFate>>>({});
  const joined = ids.join('\n');
  const watched = useMemo(() => (joined === '' ? [] : joined.split('\n')), [joined]);
  useEffect(() => {
    const stops = watched.map((id) =>
      watchQueuedEntry(store, id, (fate) => setFates((current) => (current[id] === fate ? current : { ...current, [id]: fate }))),
    );
    return () => {
      for (const stop of stops) stop();
    };
  }, [store, watched]);
  return fates;
}
