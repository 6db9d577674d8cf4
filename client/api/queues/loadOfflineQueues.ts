// The offline queues are fetched on first use: the replay once a learner is signed in, a save
// or a choice to keep for later. Signed out, a window never fetches them.
export type OfflineQueues = typeof import('./offlineQueues');

let loading: Promise<OfflineQueues> | null = null;

/**
 * The queues' storage and replay, fetched once. A failed fetch is not kept: the next call (the
 * replay's retry, the next save) tries again, and meanwhile each caller takes the failure as one
 * of the device's storage (a save says it could not keep the word).
 */
export function loadOfflineQueues(): Promise<OfflineQueues> {
  if (!loading) {
    const attempt = import('./offlineQueues');
    loading = attempt;
    attempt.catch(() => {
      if (loading === attempt) loading = null;
    });
  }
  return loading;
}
