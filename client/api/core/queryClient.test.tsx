import { MutationObserver, onlineManager, QueryClientProvider, QueryObserver, useQuery } from '@tanstack/react-query';
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { NetworkError } from './networkError';
import { createQueryClient } from './queryClient';
import { TimeLimitError } from './timeLimits';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('createQueryClient', () => {
  it('retries a failed query once, a second later, and then reports the failure', async () => {
    const client = createQueryClient();
    const fetcher = vi.fn().mockRejectedValue(new Error('down'));
    const observer = new QueryObserver(client, { queryKey: ['retry'], queryFn: fetcher });
    const unsubscribe = observer.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(0);
    expect(fetcher).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(999);
    expect(fetcher).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(fetcher).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(5000);
    expect(fetcher).toHaveBeenCalledTimes(2);
    expect(observer.getCurrentResult().status).toBe('error');
    unsubscribe();
  });

  it('does not retry a load that stalled past the request deadline: its failure shows at once', async () => {
    const client = createQueryClient();
    const fetcher = vi.fn(
      () =>
        new Promise((_resolve, reject) =>
          setTimeout(() => reject(new NetworkError(new TimeLimitError('no answer to GET /v1/x', 60_000))), 60_000),
        ),
    );
    const observer = new QueryObserver(client, { queryKey: ['stalled'], queryFn: fetcher });
    const unsubscribe = observer.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(observer.getCurrentResult().status).toBe('error');
    await vi.advanceTimersByTimeAsync(120_000);
    expect(fetcher).toHaveBeenCalledTimes(1);
    unsubscribe();
  });

  it('serves data from the cache for 30 s, then fetches again', async () => {
    const client = createQueryClient();
    const fetcher = vi.fn().mockResolvedValue('words');
    await client.fetchQuery({ queryKey: ['fresh'], queryFn: fetcher });
    await vi.advanceTimersByTimeAsync(29_000);
    await client.fetchQuery({ queryKey: ['fresh'], queryFn: fetcher });
    expect(fetcher).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(2_000);
    await client.fetchQuery({ queryKey: ['fresh'], queryFn: fetcher });
    expect(fetcher).toHaveBeenCalledTimes(2);
  });

  it('forgets an unused entry after five minutes', async () => {
    const client = createQueryClient();
    const observer = new QueryObserver(client, { queryKey: ['unused'], queryFn: () => Promise.resolve(1) });
    const unsubscribe = observer.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(0);
    unsubscribe();
    await vi.advanceTimersByTimeAsync(299_000);
    expect(client.getQueryData(['unused'])).toBe(1);
    await vi.advanceTimersByTimeAsync(2_000);
    expect(client.getQueryData(['unused'])).toBeUndefined();
  });

  it('fetches stale data again when the window regains focus, though the page never went out of view', async () => {
    const client = createQueryClient();
    client.mount();
    const fetcher = vi.fn().mockResolvedValue('words');
    const observer = new QueryObserver(client, { queryKey: ['focus'], queryFn: fetcher });
    const unsubscribe = observer.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(0);
    window.dispatchEvent(new Event('focus'));
    await vi.advanceTimersByTimeAsync(0);
    expect(fetcher, 'fresh data is not fetched again').toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(31_000);
    window.dispatchEvent(new Event('blur'));
    await vi.advanceTimersByTimeAsync(0);
    expect(fetcher, 'leaving the window fetches nothing').toHaveBeenCalledTimes(1);
    window.dispatchEvent(new Event('focus'));
    await vi.advanceTimersByTimeAsync(0);
    expect(fetcher).toHaveBeenCalledTimes(2);
    unsubscribe();
    client.unmount();
  });

  it('reads and retries while the browser says the device is offline: that report is often wrong', async () => {
    onlineManager.setOnline(false);
    try {
      const client = createQueryClient();
      const fetcher = vi.fn().mockRejectedValueOnce(new NetworkError(new TypeError('Failed to fetch'))).mockResolvedValue('words');
      const observer = new QueryObserver(client, { queryKey: ['said offline'], queryFn: fetcher });
      const unsubscribe = observer.subscribe(() => undefined);
      await vi.advanceTimersByTimeAsync(1_000);
      expect(fetcher).toHaveBeenCalledTimes(2);
      expect(observer.getCurrentResult().data).toBe('words');
      unsubscribe();
    } finally {
      onlineManager.setOnline(true);
    }
  });

  it('never retries a failed mutation', async () => {
    const client = createQueryClient();
    const send = vi.fn().mockRejectedValue(new Error('refused'));
    const observer = new MutationObserver(client, { mutationFn: send });
    await expect(observer.mutate(undefined)).rejects.toThrow('refused');
    await vi.advanceTimersByTimeAsync(10_000);
    expect(send).toHaveBeenCalledTimes(1);
  });
});

describe('a failed read tried again', () => {
  const notFound = { error: { errorCode: 'vocabulary.vocabulary.not_found', code: 404 } };
  /** A read that fails with `notFound`, then is under way for good. */
  const failsThenWaits = () =>
    vi
      .fn<() => Promise<string>>()
      .mockRejectedValueOnce(notFound)
      .mockImplementationOnce(() => new Promise(() => undefined));

  it('keeps its failure in every frame until an attempt brings the answer, and forgets it then', async () => {
    const client = createQueryClient();
    let answer: (value: string) => void = () => undefined;
    const fetcher = vi
      .fn<() => Promise<string>>()
      .mockRejectedValueOnce(notFound)
      .mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    const frames: Array<{ error: unknown; fetching: boolean }> = [];
    const { result } = renderHook(
      () => {
        const query = useQuery({ queryKey: ['kept'], queryFn: fetcher, retry: false });
        frames.push({ error: query.error, fetching: query.isFetching });
        return query;
      },
      { wrapper: ({ children }) => <QueryClientProvider client={client}>{children}</QueryClientProvider> },
    );
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(result.current).toMatchObject({ isError: true, error: notFound });
    frames.length = 0;
    await act(async () => {
      void result.current.refetch();
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(fetcher).toHaveBeenCalledTimes(2);
    // Under way, and no frame of it without the failure.
    expect(frames.some((frame) => frame.fetching)).toBe(true);
    expect(frames.every((frame) => frame.error === notFound)).toBe(true);
    await act(async () => {
      answer('word');
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(result.current).toMatchObject({ isError: false, error: null, data: 'word' });
  });

  it('is kept for a screen that first reads it while it is tried again', async () => {
    const client = createQueryClient();
    const fetcher = failsThenWaits();
    const first = new QueryObserver(client, { queryKey: ['late'], queryFn: fetcher, retry: false });
    const unsubscribe = first.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(0);
    unsubscribe();
    // A screen opened later asks again on mount: it meets the failure at once, not a blank wait.
    const later = new QueryObserver(client, { queryKey: ['late'], queryFn: fetcher, retry: false });
    const stop = later.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(0);
    expect(fetcher).toHaveBeenCalledTimes(2);
    expect(later.getCurrentResult()).toMatchObject({ isError: true, error: notFound, isFetching: true });
    stop();
  });

  it('starts afresh once the read is reset', async () => {
    const client = createQueryClient();
    const fetcher = failsThenWaits();
    const observer = new QueryObserver(client, { queryKey: ['reset'], queryFn: fetcher, retry: false });
    const unsubscribe = observer.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(0);
    void client.resetQueries({ queryKey: ['reset'] });
    await vi.advanceTimersByTimeAsync(0);
    expect(observer.getCurrentResult()).toMatchObject({ isError: false, error: null, isPending: true });
    unsubscribe();
  });
});
