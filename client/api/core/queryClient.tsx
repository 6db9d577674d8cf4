// The server-state cache: one per page, with the service's freshness and retry rules.
import { focusManager, QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { useEffect, useState, type ReactNode } from 'react';
import { useStaleFromOtherPages } from './crossWindowStale';
import { isTimeLimitFailure } from './failureKind';
import { keepFailuresWhileRetrying } from './keptFailures';
import { retryOnReconnect } from './reconnectRetry';
import { namesRetryTime } from './retryAfter';
import { listenForWindowFocus } from './windowFocus';

export const QUERY_STALE_TIME_MS = 30_000;
export const QUERY_GC_TIME_MS = 5 * 60_000;

/**
 * One quiet retry a second after a failure; none after a stall, which has already kept the
 * learner waiting for the whole request deadline, nor after an answer that said when to come
 * back: the screen tells the failure then, and the reads are tried again in the background
 * (`retryOnReconnect`) while it shows, not before the time the answer named.
 */
export function retryOnceUnlessStalled(failureCount: number, error: unknown): boolean {
  return failureCount < 1 && !isTimeLimitFailure(error) && !namesRetryTime(error);
}

export function createQueryClient(): QueryClient {
  // Stale data is fetched again when the window regains focus, not only when the page shows.
  focusManager.setEventListener(listenForWindowFocus);
  const queryClient = new QueryClient({
    defaultOptions: {
      queries: {
        retry: retryOnceUnlessStalled,
        retryDelay: 1_000,
        staleTime: QUERY_STALE_TIME_MS,
        gcTime: QUERY_GC_TIME_MS,
        refetchOnMount: true,
        refetchOnWindowFocus: true,
        refetchOnReconnect: true,
        // The browser's "offline" is a guess (a machine with only a VPN or a proxy, or a network
        // monitor that flips while starting, says so while the service answers): reads are not
        // held back on it, or a screen would wait for an "online" event that never comes. A
        // device that is offline indeed fails at once, and its screen says so.
        networkMode: 'always',
      },
      // A write is sent even while the device says it is offline, so that it fails at once and
      // its screen tells it (and keeps it for later where it can): a write paused until the
      // device is back would leave the screen saying nothing, and would live only in memory.
      mutations: { retry: false, networkMode: 'always' },
    },
  });
  keepFailuresWhileRetrying(queryClient.getQueryCache());
  return queryClient;
}

export function ApiQueryProvider({ children }: { children: ReactNode }) {
  const [queryClient] = useState(createQueryClient);
  useEffect(() => retryOnReconnect(queryClient), [queryClient]);
  return (
    <QueryClientProvider client={queryClient}>
      <StaleFromOtherPages />
      {children}
    </QueryClientProvider>
  );
}

function StaleFromOtherPages() {
  useStaleFromOtherPages();
  return null;
}
