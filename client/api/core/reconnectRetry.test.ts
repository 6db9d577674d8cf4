import { QueryObserver } from '@tanstack/react-query';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { NetworkError } from './networkError';
import { createQueryClient } from './queryClient';
import { RECONNECT_PROBE_MS, retryOnReconnect } from './reconnectRetry';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

/** A query that fails as long as `down.value`, first with `failure`. */
function watchedQuery(failure: Error) {
  const client = createQueryClient();
  const down = { value: true };
  const fetcher = vi.fn(() => (down.value ? Promise.reject(failure) : Promise.resolve('words')));
  const observer = new QueryObserver(client, { queryKey: ['list'], queryFn: fetcher });
  const unsubscribe = observer.subscribe(() => undefined);
  const stop = retryOnReconnect(client);
  return { client, down, fetcher, observer, dispose: () => (stop(), unsubscribe()) };
}

async function settleFirstLoad(): Promise<void> {
  // The first fetch and the client's own single retry, a second later.
  await vi.advanceTimersByTimeAsync(1_100);
}

describe('retryOnReconnect', () => {
  it('loads a query that failed offline again once the service answers, without any event', async () => {
    const query = watchedQuery(new NetworkError(new TypeError('Failed to fetch')));
    await settleFirstLoad();
    expect(query.observer.getCurrentResult().status).toBe('error');
    const calls = query.fetcher.mock.calls.length;
    await vi.advanceTimersByTimeAsync(RECONNECT_PROBE_MS + 1_100);
    // Still offline: tried again, still failing, and it keeps trying.
    expect(query.fetcher.mock.calls.length).toBeGreaterThan(calls);
    query.down.value = false;
    await vi.advanceTimersByTimeAsync(RECONNECT_PROBE_MS + 1_100);
    expect(query.observer.getCurrentResult().data).toBe('words');
    const settled = query.fetcher.mock.calls.length;
    await vi.advanceTimersByTimeAsync(4 * RECONNECT_PROBE_MS);
    expect(query.fetcher.mock.calls.length).toBe(settled);
    query.dispose();
  });

  it('tries at once when the browser reports the network back', async () => {
    const query = watchedQuery(new NetworkError(new TypeError('Failed to fetch')));
    await settleFirstLoad();
    query.down.value = false;
    window.dispatchEvent(new Event('online'));
    await vi.advanceTimersByTimeAsync(10);
    expect(query.observer.getCurrentResult().data).toBe('words');
    query.dispose();
  });

  it('leaves a refusal of the service alone, and stops when nobody watches', async () => {
    const refused = watchedQuery(new Error('Not found'));
    await settleFirstLoad();
    const calls = refused.fetcher.mock.calls.length;
    await vi.advanceTimersByTimeAsync(3 * RECONNECT_PROBE_MS);
    expect(refused.fetcher.mock.calls.length).toBe(calls);
    refused.dispose();

    const unwatched = watchedQuery(new NetworkError(new TypeError('Failed to fetch')));
    await settleFirstLoad();
    unwatched.dispose();
    const before = unwatched.fetcher.mock.calls.length;
    await vi.advanceTimersByTimeAsync(3 * RECONNECT_PROBE_MS);
    expect(unwatched.fetcher.mock.calls.length).toBe(before);
  });
});
