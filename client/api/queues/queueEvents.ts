// Work added to a queue in this page: the page's queue sync starts its drain from here, so
// what was queued reaches the service without waiting for a reload or another page.

type Listener = (learner: string) => void;

const listeners = new Set<Listener>();

/** Calls `listener` with the learner whose work was just stored in a queue; answers the unsubscribe. */
export function onQueued(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Tells this page that work of `learner` is stored and waits to be sent. */
export function announceQueued(learner: string): void {
  for (const listener of [...listeners]) listener(learner);
}

/**
 * The learner's preference fields, kept on the device beforehand, are left to the page's drain,
 * which sends them with its backoff.
 */
export function sendPendingPreferencesLater(learner: string): void {
  announceQueued(learner);
}
