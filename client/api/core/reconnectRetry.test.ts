import { QueryObserver } from '@tanstack/react-query';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { NetworkError } from './networkError';
import { createQueryClient } from './queryClient';
import { UnreadableAnswerError } from './answer';
import { decodeResponse } from './client';
import { ForeignAnswerError } from './foreignAnswer';
import { RECONNECT_PROBE_MAX_MS, RECONNECT_PROBE_MS, retryOnReconnect } from './reconnectRetry';
import { TimeLimitError } from './timeLimits';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

/** A query that fails as long as `down.value`, first with `failure`. */
function watchedQuery(failure: unknown) {
  const client = createQueryClient();
  const down = { value: true };
  // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors -- a data operation raises a failed answer's text as it came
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
    // The pause has doubled after the fruitless round.
    await vi.advanceTimersByTimeAsync(2 * RECONNECT_PROBE_MS + 1_100);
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

  it.each<[string, unknown]>([
    ['a stall past the deadline', new NetworkError(new TimeLimitError('no answer', 60_000))],
    ['a service error page', '<html>503 Service Unavailable</html>'],
    ['an answer it could not read', new UnreadableAnswerError(['data'])],
    ['an answer of the network in between (a bare 404)', new ForeignAnswerError(404)],
    ['a 429 without a time to wait', { error: { code: 429 } }],
  ])('loads again by itself after %s', async (_name, failure) => {
    const query = watchedQuery(failure);
    await settleFirstLoad();
    expect(query.observer.getCurrentResult().status).toBe('error');
    query.down.value = false;
    await vi.advanceTimersByTimeAsync(RECONNECT_PROBE_MS + 1_100);
    expect(query.observer.getCurrentResult().data).toBe('words');
    query.dispose();
  });

  it('waits longer after each fruitless round, up to a minute', async () => {
    const query = watchedQuery(new NetworkError(new TypeError('Failed to fetch')));
    await settleFirstLoad();
    const rounds: number[] = [];
    let last = query.fetcher.mock.calls.length;
    for (let second = 0; second < 400; second += 1) {
      await vi.advanceTimersByTimeAsync(1_000);
      if (query.fetcher.mock.calls.length > last) rounds.push(second);
      last = query.fetcher.mock.calls.length;
    }
    const firstRounds = rounds.filter((second, index) => index === 0 || second - (rounds[index - 1] ?? 0) > 1);
    const gaps = firstRounds.slice(1).map((second, index) => second - (firstRounds[index] ?? 0));
    expect(gaps.slice(0, 3)).toEqual([...gaps.slice(0, 3)].sort((a, b) => a - b));
    expect(gaps[0]).toBeLessThan(gaps[2] ?? 0);
    expect(Math.max(...gaps)).toBeLessThanOrEqual(RECONNECT_PROBE_MAX_MS / 1_000 + 2);
    query.dispose();
  });

  it('does nothing while the page is hidden, and tries at once when it shows', async () => {
    const query = watchedQuery(new NetworkError(new TypeError('Failed to fetch')));
    await settleFirstLoad();
    const hidden = vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('hidden');
    document.dispatchEvent(new Event('visibilitychange'));
    const calls = query.fetcher.mock.calls.length;
    await vi.advanceTimersByTimeAsync(5 * RECONNECT_PROBE_MAX_MS);
    expect(query.fetcher.mock.calls.length).toBe(calls);
    query.down.value = false;
    hidden.mockReturnValue('visible');
    document.dispatchEvent(new Event('visibilitychange'));
    await vi.advanceTimersByTimeAsync(10);
    expect(query.observer.getCurrentResult().data).toBe('words');
    hidden.mockRestore();
    query.dispose();
  });

  it('leaves a refusal of the service alone, and stops when nobody watches', async () => {
    const refused = watchedQuery({ error: { errorCode: 'vocabulary.vocabulary.not_found', code: 404 } });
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

  it('sends a read whose answer asked to wait (Retry-After) not before that time, focus or not, and then by itself', async () => {
    const { error: limited } = await decodeResponse(new Response(null, { status: 429, headers: { 'Retry-After': '40' } }));
    const query = watchedQuery(limited);
    // No quick retry either: the answer said when.
    await vi.advanceTimersByTimeAsync(1_100);
    expect(query.observer.getCurrentResult().status).toBe('error');
    expect(query.fetcher).toHaveBeenCalledTimes(1);
    query.down.value = false;
    window.dispatchEvent(new Event('focus'));
    window.dispatchEvent(new Event('online'));
    await vi.advanceTimersByTimeAsync(38_000);
    expect(query.fetcher).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(3_000);
    expect(query.observer.getCurrentResult().data).toBe('words');
    query.dispose();
  });
});
