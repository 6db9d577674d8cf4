import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { createApiClient } from '../core/client';
import { isTimeLimitFailure } from '../core/failureKind';
import { TIME_LIMITS_KEY } from '../core/timeLimits';
import { authRefreshMiddleware } from './refreshMiddleware';

// A refresh that other requests share and that has not ended (another page holds the refresh).
vi.mock('./refresh', () => ({ forceRefreshSession: () => new Promise(() => undefined) }));

beforeEach(() => {
  localStorage.setItem(TIME_LIMITS_KEY, JSON.stringify({ requestDeadlineMs: 50 }));
  vi.stubGlobal('fetch', async () => new Response(null, { status: 401 }));
});
afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
});

it('a request answered 401 waits for the refresh only until its own deadline, and fails as a stall', async () => {
  const client = createApiClient('https://api.example');
  client.use(authRefreshMiddleware);
  const failure: unknown = await client.request({ method: 'GET', path: '/v1/preferences' }).catch((error: unknown) => error);
  expect(isTimeLimitFailure(failure)).toBe(true);
});
