import { act, cleanup, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiQueryProvider } from '../core/queryClient';
import { RECONNECT_PROBE_MAX_MS, RECONNECT_PROBE_MS } from '../core/reconnectRetry';
import { TIME_LIMITS_KEY } from '../core/timeLimits';
import { authConfig } from './config';
import { resetDiscovery, type AuthorizationServer } from './oidc';
import { useAuthSession } from './useAuthSession';

// The request itself is built and checked elsewhere (jsdom has no digest for its PKCE challenge).
vi.mock('./authorization', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./authorization')>()),
  prepareAuthorizationRequest: (as: AuthorizationServer, redirectUri: string) =>
    Promise.resolve({ state: 's', codeVerifier: 'v', redirectUri, authorizationUrl: `${as.authorization_endpoint}?state=s` }),
}));

const issuer = authConfig.issuer;
const discoveryDocument = {
  issuer,
  authorization_endpoint: `${issuer}/protocol/openid-connect/auth`,
  token_endpoint: `${issuer}/protocol/openid-connect/token`,
};

type Failure = (signal: AbortSignal | null | undefined) => Promise<Response>;

const serviceDown: Failure = () => Promise.resolve(new Response('down', { status: 503 }));

const FAILURES: Array<[string, Failure]> = [
  ['the provider answers 503', serviceDown],
  ['the provider cannot be reached', () => Promise.reject(new TypeError('Failed to fetch'))],
  [
    'the provider stalls past the deadline',
    (signal) => new Promise((_resolve, reject) => signal?.addEventListener('abort', () => reject(signal.reason as Error))),
  ],
];

const provider = { down: true, failure: serviceDown, asked: 0 };

beforeAll(async () => {
  // Loaded ahead, so a first load's deadline runs on the test's clock, not on the module loader's.
  await import('./oauthLibrary');
});

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  localStorage.setItem(TIME_LIMITS_KEY, JSON.stringify({ requestDeadlineMs: 2_000 }));
  resetDiscovery();
  Object.assign(provider, { down: true, failure: serviceDown, asked: 0 });
  vi.stubGlobal('fetch', async (input: string | URL | Request, init?: RequestInit) => {
    provider.asked += 1;
    const signal = input instanceof Request ? input.signal : init?.signal;
    return provider.down ? provider.failure(signal) : Response.json(discoveryDocument);
  });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.useRealTimers();
  Reflect.deleteProperty(document, 'visibilityState');
});

const STEP_MS = 100;

const wrapper = ({ children }: { children: ReactNode }) => <ApiQueryProvider>{children}</ApiQueryProvider>;

/** Lets promises and the timers already due run, without moving the clock, until `holds`. */
async function until(holds: () => boolean): Promise<void> {
  for (let turn = 0; !holds(); turn += 1) {
    if (turn > 1_000) throw new Error('it never came without the clock moving on');
    await act(async () => {
      await vi.advanceTimersByTimeAsync(0);
      await new Promise((resolve) => setImmediate(resolve));
    });
  }
}

/** Moves the clock on in small steps until `holds`, for at most two of the longest pauses between attempts. */
async function advanceUntil(holds: () => boolean): Promise<void> {
  for (let waited = 0; !holds(); waited += STEP_MS) {
    if (waited > 2 * RECONNECT_PROBE_MAX_MS) throw new Error(`it did not come within ${waited} ms`);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(STEP_MS);
      await new Promise((resolve) => setImmediate(resolve));
    });
  }
}

const TRIGGERS: Array<[string, () => Promise<void>]> = [
  ['the window regains focus', async () => void window.dispatchEvent(new Event('focus'))],
  ['the page shows again', async () => void document.dispatchEvent(new Event('visibilitychange'))],
  ['the network comes back', async () => void window.dispatchEvent(new Event('online'))],
];

describe.each(FAILURES)('a sign-in screen whose discovery failed because %s', (_name, failure) => {
  async function failedSession() {
    provider.failure = failure;
    const hook = renderHook(() => useAuthSession('en'), { wrapper });
    await advanceUntil(() => hook.result.current.error != null);
    expect(hook.result.current.isReady).toBe(false);
    provider.down = false;
    return hook;
  }

  it.each(TRIGGERS)('turns ready at once when %s', async (_trigger, trigger) => {
    const { result } = await failedSession();
    const asked = provider.asked;
    await act(trigger);
    await until(() => result.current.isReady);
    expect(result.current.error).toBeNull();
    expect(provider.asked).toBe(asked + 1);
  });

  it('turns ready by itself once the provider answers again', async () => {
    const { result } = await failedSession();
    await advanceUntil(() => result.current.isReady);
    expect(result.current.error).toBeNull();
  });
});

it('keeps telling the failure while it tries again, and asks no more once ready', async () => {
  const { result } = renderHook(() => useAuthSession('en'), { wrapper });
  await advanceUntil(() => result.current.error != null);
  const asked = provider.asked;
  // Within the round the first probe starts: its first attempt failed, the quiet second one is due.
  await act(() => vi.advanceTimersByTimeAsync(RECONNECT_PROBE_MS + 500));
  expect(provider.asked).toBeGreaterThan(asked);
  expect(result.current.error).not.toBeNull();
  expect(result.current.isReady).toBe(false);
  provider.down = false;
  await advanceUntil(() => result.current.isReady);
  const settled = provider.asked;
  await act(() => vi.advanceTimersByTimeAsync(10 * RECONNECT_PROBE_MS));
  await act(async () => {
    window.dispatchEvent(new Event('focus'));
    await vi.advanceTimersByTimeAsync(0);
  });
  expect(provider.asked).toBe(settled);
});
