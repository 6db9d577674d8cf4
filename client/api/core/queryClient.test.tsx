import { describe, expect, it } from 'vitest';
import { createQueryClient } from './queryClient';

describe('createQueryClient', () => {
  it('retries queries once after a second, keeps data fresh 30 s and unused entries 5 min, never retries mutations', () => {
    const { queries, mutations } = createQueryClient().getDefaultOptions();
    expect(queries).toMatchObject({
      retry: 1,
      retryDelay: 1000,
      staleTime: 30_000,
      gcTime: 300_000,
      refetchOnMount: true,
      refetchOnWindowFocus: true,
      refetchOnReconnect: true,
      networkMode: 'online',
    });
    expect(mutations?.retry).toBe(false);
  });
});
