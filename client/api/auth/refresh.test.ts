import { deleteDB } from 'idb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { authConfig } from './config';
import { resetDiscovery } from './oidc';
import { forceRefreshSession, refreshTokens } from './refresh';
import { useAuthStore } from './store';
import { unsignedJwt } from './testTokens';
import { TIME_LIMITS_KEY } from '../core/timeLimits';
import { readSharedSession, SESSION_DATABASE, writeSharedSession } from './sharedSession';
import { getTokens, setTokens, type AuthSession } from './tokenStorage';

const issuer = authConfig.issuer;
const tokenEndpoint = `${issuer}/protocol/openid-connect/token`;
const access = (n: number) => unsignedJwt({ sub: 'u1', n });
const now = () => Math.floor(Date.now() / 1000);
const idToken = () => unsignedJwt({ iss: issuer, aud: 'quillo-mobile', sub: 'u1', iat: now(), exp: now() + 300 }, 'RS256');

type TokenAnswer = () => Response | Promise<Response>;
let tokenAnswer: TokenAnswer;
let discoveryAnswer: () => Response | Promise<Response>;
const calls: string[] = [];
/** Each request's abort signal: a request given up is aborted, as the page's fetch sees it. */
const requestSignals: Array<AbortSignal | null | undefined> = [];
const tokenBodies: Array<Promise<string>> = [];
const lastTokenBody = () => tokenBodies[tokenBodies.length - 1] ?? Promise.resolve('');

/**
 * Web Locks as pages of one origin share them: one holder at a time, the others wait in turn;
 * a request whose signal aborts while it waits is rejected with the signal's reason.
 */
function exclusiveLocks() {
  const queues = new Map<string, Promise<unknown>>();
  const locks = {
    /** Requests that wait for another holder to let go. */
    waiting: 0,
    request(name: string, options: { signal?: AbortSignal }, work: () => Promise<unknown>) {
      const previous = queues.get(name);
      if (previous) locks.waiting += 1;
      const granted = new Promise<void>((resolve, reject) => {
        options.signal?.addEventListener('abort', () => reject(new DOMException('no longer waiting', 'AbortError')), { once: true });
        void (previous ?? Promise.resolve()).then(() => resolve());
      });
      const run = granted.then(
        () => {
          if (previous) locks.waiting -= 1;
          return work();
        },
        (reason: unknown) => {
          if (previous) locks.waiting -= 1;
          throw reason;
        },
      );
      queues.set(name, (previous ?? Promise.resolve()).then(() => run.catch(() => undefined)));
      return run;
    },
  };
  return locks;
}

beforeEach(async () => {
  await deleteDB(SESSION_DATABASE);
  localStorage.clear();
  resetDiscovery();
  calls.length = 0;
  requestSignals.length = 0;
  discoveryAnswer = () => Response.json({ issuer, token_endpoint: tokenEndpoint });
  tokenBodies.length = 0;
  vi.stubGlobal('fetch', async (input: string | URL | Request, init?: RequestInit) => {
    const url = input instanceof Request ? input.url : String(input);
    calls.push(url);
    requestSignals.push(input instanceof Request ? input.signal : init?.signal);
    tokenBodies.push(input instanceof Request ? input.clone().text() : Promise.resolve(String(init?.body ?? '')));
    return url.endsWith('/.well-known/openid-configuration') ? discoveryAnswer() : tokenAnswer();
  });
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  useAuthStore.getState().setSession({ accessToken: access(1), refreshToken: 'r1', idToken: 'old-id', expiresAt: 1 });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const tokenCalls = () => calls.filter((url) => url === tokenEndpoint).length;

describe('refreshTokens answers', () => {
  it.each<[string, Record<string, unknown>, (session: ReturnType<typeof getTokens>) => void]>([
    [
      'a full answer replaces everything',
      { access_token: access(2), refresh_token: 'r2', id_token: 'ID', expires_in: 60, token_type: 'Bearer' },
      (session) => expect(session).toMatchObject({ accessToken: access(2), refreshToken: 'r2', expiresAt: expect.any(Number) }),
    ],
    [
      'a missing refresh token keeps the old one',
      { access_token: access(2), expires_in: 60, token_type: 'Bearer' },
      (session) => expect(session?.refreshToken).toBe('r1'),
    ],
    [
      'a missing ID token removes the stored one',
      { access_token: access(2), refresh_token: 'r2', expires_in: 60, token_type: 'Bearer' },
      (session) => expect(session?.idToken).toBeUndefined(),
    ],
    [
      'a missing lifetime removes the expiry',
      { access_token: access(2), refresh_token: 'r2', token_type: 'Bearer' },
      (session) => expect(session?.expiresAt).toBeUndefined(),
    ],
  ])('%s', async (_name, body, check) => {
    const answer = { ...body, ...(body.id_token ? { id_token: idToken() } : {}) };
    tokenAnswer = () => Response.json(answer);
    expect(await refreshTokens()).toBe(access(2));
    check(getTokens());
    expect(useAuthStore.getState()).toMatchObject({ isAuthenticated: true, accessToken: access(2) });
  });

  it('signs out when the provider refuses the refresh token', async () => {
    tokenAnswer = () => Response.json({ error: 'invalid_grant' }, { status: 400 });
    expect(await refreshTokens()).toBeNull();
    expect(getTokens()).toBeNull();
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
  });

  it('keeps the session when the network fails', async () => {
    tokenAnswer = () => Promise.reject(new TypeError('Failed to fetch'));
    expect(await refreshTokens()).toBeNull();
    expect(getTokens()?.refreshToken).toBe('r1');
    expect(useAuthStore.getState().isAuthenticated).toBe(true);
  });

  it('keeps the session when discovery fails, and asks for discovery again next time', async () => {
    discoveryAnswer = () => new Response('down', { status: 503 });
    expect(await refreshTokens()).toBeNull();
    expect(useAuthStore.getState().isAuthenticated).toBe(true);
    discoveryAnswer = () => Response.json({ issuer, token_endpoint: tokenEndpoint });
    tokenAnswer = () => Response.json({ access_token: access(2), token_type: 'Bearer' });
    expect(await refreshTokens()).toBe(access(2));
  });

  it('answers nothing and leaves the session alone without a refresh token', async () => {
    useAuthStore.getState().setSession({ accessToken: access(1) });
    expect(await refreshTokens()).toBeNull();
    expect(calls).toEqual([]);
    expect(useAuthStore.getState().accessToken).toBe(access(1));
  });
});

describe('sharing the session with other pages', () => {
  /** Another page's change: saved where every page sees it at once; local storage here may lag. */
  const savedByAnotherPage = (session: AuthSession | null, alsoLocally: boolean) => {
    const savedAt = Date.now() + 1_000;
    if (alsoLocally) {
      if (session) setTokens(session, savedAt);
      else localStorage.clear();
    }
    return writeSharedSession({ session, savedAt });
  };

  it.each([
    { case: 'once local storage shows it too', alsoLocally: true },
    { case: 'while local storage here still shows the old one', alsoLocally: false },
  ])('takes on a session another page refreshed, without a refresh of its own, $case', async ({ alsoLocally }) => {
    await savedByAnotherPage({ accessToken: access(9), refreshToken: 'r9' }, alsoLocally);
    expect(await refreshTokens(access(1))).toBe(access(9));
    expect(tokenCalls()).toBe(0);
    expect(useAuthStore.getState().refreshToken).toBe('r9');
    expect(getTokens()?.refreshToken).toBe('r9');
  });

  it.each([
    { case: 'once local storage shows it too', alsoLocally: true },
    { case: 'while local storage here still shows the session', alsoLocally: false },
  ])('follows a sign-out in another page $case', async ({ alsoLocally }) => {
    await savedByAnotherPage(null, alsoLocally);
    expect(await refreshTokens()).toBeNull();
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
    expect(tokenCalls()).toBe(0);
  });

  it('trusts local storage where it was saved after the shared copy (a page stopped between the two writes)', async () => {
    await writeSharedSession({ session: { accessToken: access(5), refreshToken: 'r5' }, savedAt: 10 });
    setTokens({ accessToken: access(1), refreshToken: 'r1' }, 20);
    tokenAnswer = () => Response.json({ access_token: access(2), refresh_token: 'r2', token_type: 'Bearer' });
    expect(await refreshTokens(access(1))).toBe(access(2));
    expect(tokenCalls()).toBe(1);
  });

  it('saves the refreshed session for every page before it answers', async () => {
    tokenAnswer = () => Response.json({ access_token: access(2), refresh_token: 'r2', token_type: 'Bearer' });
    expect(await refreshTokens(access(1))).toBe(access(2));
    expect((await readSharedSession())?.session).toMatchObject({ accessToken: access(2), refreshToken: 'r2' });
  });

  it('does not clear a session that another page replaced while its refresh was refused', async () => {
    tokenAnswer = async () => {
      await savedByAnotherPage({ accessToken: access(9), refreshToken: 'r9' }, false);
      return Response.json({ error: 'invalid_grant' }, { status: 400 });
    };
    expect(await refreshTokens()).toBe(access(9));
    expect(getTokens()?.refreshToken).toBe('r9');
    expect(useAuthStore.getState().isAuthenticated).toBe(true);
  });

  it('two pages refreshing at once under the lock exchange a rotating refresh token once', async () => {
    // A provider that rotates refresh tokens and revokes the grant when one is presented twice.
    let current = 'r1';
    let revoked = false;
    let issued = 1;
    const locks = exclusiveLocks();
    tokenAnswer = async () => {
      // The first exchange is answered once the other page has come as far as it can meanwhile.
      if (tokenCalls() === 1) await vi.waitFor(() => expect(tokenCalls() > 1 || locks.waiting > 0).toBe(true));
      const presented = new URLSearchParams(await lastTokenBody()).get('refresh_token');
      if (revoked || presented !== current) {
        revoked = true;
        return Response.json({ error: 'invalid_grant' }, { status: 400 });
      }
      issued += 1;
      current = `r${issued}`;
      return Response.json({ access_token: access(issued), refresh_token: current, token_type: 'Bearer' });
    };
    vi.stubGlobal('navigator', { ...navigator, locks });
    const first = await import('./refresh');
    vi.resetModules();
    const second = await import('./refresh');
    (await import('./store')).useAuthStore.getState().hydrate();

    const outcomes = await Promise.all([first.refreshTokens(access(1)), second.refreshTokens(access(1))]);
    expect(outcomes).toEqual([access(2), access(2)]);
    expect(tokenCalls()).toBe(1);
    expect(revoked).toBe(false);
  });
});

describe('a refresh that cannot finish', () => {
  // A short deadline: what the tests wait for is the refresh giving up.
  beforeEach(() => localStorage.setItem(TIME_LIMITS_KEY, JSON.stringify({ requestDeadlineMs: 50 })));

  const never = () => new Promise<Response>(() => undefined);

  it('stops waiting for another page whose refresh never ends, and keeps the session', async () => {
    const locks = exclusiveLocks();
    vi.stubGlobal('navigator', { ...navigator, locks });
    void locks.request('quillo-auth-refresh', {}, never);
    expect(await refreshTokens(access(1))).toBeNull();
    expect(tokenCalls()).toBe(0);
    expect(useAuthStore.getState()).toMatchObject({ isAuthenticated: true, refreshToken: 'r1' });
    // The page after it is not held either: the lock was given up when the wait ended.
    expect(locks.waiting).toBe(0);
  });

  it.each([
    ['the discovery document', '/.well-known/openid-configuration', () => (discoveryAnswer = never)],
    ['the token endpoint', '/openid-connect/token', () => (tokenAnswer = never)],
  ])('gives up on %s when it never answers, keeps the session, and asks again next time', async (_what, stalledPath, stall) => {
    stall();
    // The deadlines run on the test's clock: on a busy machine the page's own clock could run out
    // before the stalled request is even asked (nothing to give up), or before the next refresh
    // is answered.
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const refreshed = refreshTokens(access(1));
    while (!calls.some((url) => url.endsWith(stalledPath))) await new Promise((resolve) => setImmediate(resolve));
    await vi.advanceTimersByTimeAsync(50);
    expect(await refreshed).toBeNull();
    expect(useAuthStore.getState()).toMatchObject({ isAuthenticated: true, refreshToken: 'r1' });
    // The stalled exchange (a shared discovery fetch among them) is given up with the refresh's
    // wait, and forgotten.
    expect(requestSignals.at(-1)?.aborted).toBe(true);
    discoveryAnswer = () => Response.json({ issuer, token_endpoint: tokenEndpoint });
    tokenAnswer = () => Response.json({ access_token: access(2), token_type: 'Bearer' });
    expect(await refreshTokens(access(1))).toBe(access(2));
  });
});

describe('forceRefreshSession', () => {
  it('shares one refresh among concurrent callers', async () => {
    let release: () => void = () => undefined;
    tokenAnswer = () =>
      new Promise((resolve) => {
        release = () => resolve(Response.json({ access_token: access(2), token_type: 'Bearer' }));
      });
    const outcomes = Array.from({ length: 5 }, () => forceRefreshSession(access(1)));
    await vi.waitFor(() => expect(tokenCalls()).toBe(1));
    release();
    expect(await Promise.all(outcomes)).toEqual(Array(5).fill(access(2)));
    // A late caller whose token was already replaced gets the new one without a refresh.
    expect(await forceRefreshSession(access(1))).toBe(access(2));
    expect(tokenCalls()).toBe(1);
  });
});
