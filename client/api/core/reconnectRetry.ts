// A screen whose data failed to load for want of a network loads it again once the network is
// back. The browser's "online" event comes only when it noticed being offline, and the network may
// answer a moment after it: so failed queries are also tried again every few seconds while the
// page is visible, and a few times after that event.
import type { Query, QueryClient } from '@tanstack/react-query';
import { isNetworkError } from './networkError';

export const RECONNECT_PROBE_MS = 5_000;
const ONLINE_RETRY_MS = 1_500;
const ONLINE_ATTEMPTS = 3;

function failedForNetwork(query: Query): boolean {
  return (
    query.state.status === 'error' &&
    query.state.fetchStatus === 'idle' &&
    isNetworkError(query.state.error) &&
    query.getObserversCount() > 0
  );
}

/** Watches the cache; answers the function that stops watching. */
export function retryOnReconnect(queryClient: QueryClient, target: Window = window): () => void {
  const cache = queryClient.getQueryCache();
  let probe: ReturnType<typeof setTimeout> | undefined;
  let online: ReturnType<typeof setTimeout> | undefined;

  const anyFailed = () => cache.getAll().some(failedForNetwork);
  const retry = () => queryClient.refetchQueries({ predicate: failedForNetwork });

  const schedule = () => {
    if (probe !== undefined || !anyFailed()) return;
    probe = setTimeout(() => {
      probe = undefined;
      if (target.document.visibilityState === 'visible') void retry().finally(schedule);
      else schedule();
    }, RECONNECT_PROBE_MS);
  };
  const onOnline = () => {
    clearTimeout(online);
    const attempt = (left: number) => {
      void retry().finally(() => {
        if (left > 1 && anyFailed()) online = setTimeout(() => attempt(left - 1), ONLINE_RETRY_MS);
      });
    };
    attempt(ONLINE_ATTEMPTS);
  };

  const unsubscribe = cache.subscribe((event) => {
    if (event.type === 'updated' || event.type === 'observerAdded') schedule();
  });
  target.addEventListener('online', onOnline);
  return () => {
    unsubscribe();
    clearTimeout(probe);
    clearTimeout(online);
    target.removeEventListener('online', onOnline);
  };
}
