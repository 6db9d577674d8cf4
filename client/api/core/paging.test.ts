import { describe, expect, it } from 'vitest';
import { nextPageParam } from './paging';

describe('nextPageParam', () => {
  it.each([
    [{ page: 1, limit: 20, total: 41 }, 2],
    [{ page: 2, limit: 20, total: 41 }, 3],
    [{ page: 3, limit: 20, total: 41 }, undefined],
    [{ page: 1, limit: 20, total: 20 }, undefined],
    [{ page: 1, limit: 20, total: 0 }, undefined],
  ])('%o → %s', (pagination, expected) => {
    expect(nextPageParam({ pagination })).toBe(expected);
  });
});
