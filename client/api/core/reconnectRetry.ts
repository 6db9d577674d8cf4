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

/** A retry in the background: `due` says whether anything waits to be tried, `run` tries it. */
export interface ReconnectBackoff {
  /** Starts the next pause, unless one runs, the page is hidden or nothing is due. */
  schedule: () => void;
  /** The service answered: the next failure starts with a short pause again. */
  answered: () => void;
  stop: () => void;
}

/**
 * Tries `run` again with a growing pause while the page is visible and `due` holds, and at once
 * when the page shows again, the window regains focus or the browser reports the network back.
 * A pause lasts at least `earliestMs()`, the time the service asked to wait.
 */
export function startReconnectBackoff(
  due: () => boolean,
  run: () => Promise<unknown>,
  target: Window = window,
  earliestMs: () => number = () => 0,
): ReconnectBackoff {
  let probe: ReturnType<typeof setTimeout> | undefined;
  let online: ReturnType<typeof setTimeout> | undefined;
  let pause = RECONNECT_PROBE_MS;
  let stopped = false;

  const visible = () => target.document.visibilityState === 'visible';
  const schedule = () => {
    if (stopped || probe !== undefined || !visible() || !due()) return;
    probe = setTimeout(() => {
      probe = undefined;
      if (!visible()) return;
      pause = Math.min(pause * 2, RECONNECT_PROBE_MAX_MS);
      void run().finally(schedule);
    }, Math.max(pause, earliestMs()));
  };
  const now = () => {
    clearTimeout(probe);
    probe = undefined;
    pause = RECONNECT_PROBE_MS;
    void run().finally(schedule);
  };
  const onOnline = () => {
    clearTimeout(online);
    const attempt = (left: number) => {
      void run().finally(() => {
        if (!stopped && left > 1 && due()) online = setTimeout(() => attempt(left - 1), ONLINE_RETRY_MS);
      });
    };
    pause = RECONNECT_PROBE_MS;
    attempt(ONLINE_ATTEMPTS);
  };
  const onShown = () => {
    if (visible() && due()) now();
  };

  target.addEventListener('online', onOnline);
  target.addEventListener('focus', onShown);
  target.document.addEventListener('visibilitychange', onShown);
  return {
    schedule,
    answered: () => {
      pause = RECONNECT_PROBE_MS;
    },
    stop: () => {
      stopped = true;
      clearTimeout(probe);
      clearTimeout(online);
      target.removeEventListener('online', onOnline);
      target.removeEventListener('focus', onShown);
      target.document.removeEventListener('visibilitychange', onShown);
    },
  };
}

/** Watches the cache; answers the function that stops watching. */
export function retryOnReconnect(queryClient: QueryClient, target: Window = window): () => void {
  const cache = queryClient.getQueryCache();
  const failed = () => cache.getAll().filter(failedAndWatched);
  const backoff = startReconnectBackoff(
    () => failed().length > 0,
    () => queryClient.refetchQueries({ predicate: failedForAWhile }),
    target,
    // The next round waits at least until the first failed read may go again.
    () => {
      const waits = failed().map((query) => retryWaitMs(query.state.error));
      return waits.length > 0 ? Math.min(...waits) : 0;
    },
  );
  const unsubscribe = cache.subscribe((event) => {
    // The service answers again: a later failure starts with a short pause.
    if (event.type === 'updated' && event.action.type === 'success') backoff.answered();
    if (event.type === 'updated' || event.type === 'observerAdded') backoff.schedule();
  });
  return () => {
    unsubscribe();
    backoff.stop();
  };
}
