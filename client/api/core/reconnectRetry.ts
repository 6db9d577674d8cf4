// A screen whose data failed to load loads it again by itself once the service is back,
// whatever the failure was: a refused connection, a stall past the deadline, a service error or
// an answer it could not read. Failed reads are tried again with a growing pause while the
// page is visible, and at once when the page shows again, the window regains focus or the
// browser reports the network back. A hidden page does no work: it waits until it shows.
// A "no" of the service (not found, forbidden) is an answer, not a failure: it is left alone.
// A read whose answer said when to come back ("Retry-After") is not sent before that time.
import type { Query, QueryClient } from '@tanstack/react-query';
import { isPassingFailure } from './failureKind';
import { retryWaitMs } from './retryAfter';

/** The first pause before failed reads are tried again; each fruitless round doubles it. */
export const RECONNECT_PROBE_MS = 5_000;
export const RECONNECT_PROBE_MAX_MS = 60_000;
const ONLINE_RETRY_MS = 1_500;
const ONLINE_ATTEMPTS = 3;

function failedAndWatched(query: Query): boolean {
  return (
    query.state.status === 'error' &&
    query.state.fetchStatus === 'idle' &&
    isPassingFailure(query.state.error) &&
    query.getObserversCount() > 0
  );
}

/** Failed, watched, and past the time its answer asked to wait. */
function failedForAWhile(query: Query): boolean {
  return failedAndWatched(query) && retryWaitMs(query.state.error) === 0;
}

/** Watches the cache; answers the function that stops watching. */
export function retryOnReconnect(queryClient: QueryClient, target: Window = window): () => void {
  const cache = queryClient.getQueryCache();
  let probe: ReturnType<typeof setTimeout> | undefined;
  let online: ReturnType<typeof setTimeout> | undefined;
  let pause = RECONNECT_PROBE_MS;

  const visible = () => target.document.visibilityState === 'visible';
  const failed = () => cache.getAll().filter(failedAndWatched);
  const anyFailed = () => failed().length > 0;
  const retry = () => queryClient.refetchQueries({ predicate: failedForAWhile });
  // The next round waits its pause, and at least until the first failed read may go again.
  const nextRound = () => Math.max(pause, Math.min(...failed().map((query) => retryWaitMs(query.state.error))));

  const schedule = () => {
    if (probe !== undefined || !visible() || !anyFailed()) return;
    probe = setTimeout(() => {
      probe = undefined;
      if (!visible()) return;
      pause = Math.min(pause * 2, RECONNECT_PROBE_MAX_MS);
      void retry().finally(schedule);
    }, nextRound());
  };
  const now = () => {
    clearTimeout(probe);
    probe = undefined;
    pause = RECONNECT_PROBE_MS;
    void retry().finally(schedule);
  };
  const onOnline = () => {
    clearTimeout(online);
    const attempt = (left: number) => {
      void retry().finally(() => {
        if (left > 1 && anyFailed()) online = setTimeout(() => attempt(left - 1), ONLINE_RETRY_MS);
      });
    };
    pause = RECONNECT_PROBE_MS;
    attempt(ONLINE_ATTEMPTS);
  };
  const onShown = () => {
    if (visible()) now();
  };

  const unsubscribe = cache.subscribe((event) => {
    // The service answers again: a later failure starts with a short pause.
    if (event.type === 'updated' && event.action.type === 'success') pause = RECONNECT_PROBE_MS;
    if (event.type === 'updated' || event.type === 'observerAdded') schedule();
  });
  target.addEventListener('online', onOnline);
  target.addEventListener('focus', onShown);
  target.document.addEventListener('visibilitychange', onShown);
  return () => {
    unsubscribe();
    clearTimeout(probe);
    clearTimeout(online);
    target.removeEventListener('online', onOnline);
    target.removeEventListener('focus', onShown);
    target.document.removeEventListener('visibilitychange', onShown);
  };
}
