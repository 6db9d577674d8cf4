import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { authConfig } from './config';
import { resetDiscovery } from './oidc';
import { forceRefreshSession, refreshTokens } from './refresh';
import { useAuthStore } from './store';
import { unsignedJwt } from './testTokens';
import { getTokens, setTokens } from './tokenStorage';

const issuer = authConfig.issuer;
const tokenEndpoint = `${issuer}/protocol/openid-connect/token`;
const access = (n: number) => unsignedJwt({ sub: 'u1', n });
const now = () => Math.floor(Date.now() / 1000);
const idToken = () => unsignedJwt({ iss: issuer, aud: 'quillo-mobile', sub: 'u1', iat: now(), exp: now() + 300 }, 'RS256');

type TokenAnswer = () => Response | Promise<Response>;
let tokenAnswer: TokenAnswer;
let discoveryAnswer: () => Response;
const calls: string[] = [];

beforeEach(() => {
  localStorage.clear();
  resetDiscovery();
  calls.length = 0;
  discoveryAnswer = () => Response.json({ issuer, token_endpoint: tokenEndpoint });
  vi.stubGlobal('fetch', async (input: string | URL | Request) => {
    const url = input instanceof Request ? input.url : String(input);
    calls.push(url);
    return url.endsWith('/.well-known/openid-configuration') ? discoveryAnswer() : tokenAnswer();
  });
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  useAuthStore.getState().setSession({ accessToken: access(1), refreshToken: 'r1', idToken: 'old-id', expiresAt: 1 });
});
afterEach(() => {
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

describe('sharing the session with another window', () => {
  it('adopts a session another window stored instead of refreshing', async () => {
    setTokens({ accessToken: access(9), refreshToken: 'r9' });
    expect(await refreshTokens(access(1))).toBe(access(9));
    expect(tokenCalls()).toBe(0);
    expect(useAuthStore.getState().refreshToken).toBe('r9');
  });

  it('does not clear a session that another window replaced while its refresh was refused', async () => {
    tokenAnswer = () => {
      setTokens({ accessToken: access(9), refreshToken: 'r9' });
      return Response.json({ error: 'invalid_grant' }, { status: 400 });
    };
    expect(await refreshTokens()).toBe(access(9));
    expect(getTokens()?.refreshToken).toBe('r9');
    expect(useAuthStore.getState().isAuthenticated).toBe(true);
  });

  it('follows a sign-out in another window', async () => {
    localStorage.clear();
    expect(await refreshTokens()).toBeNull();
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
    expect(tokenCalls()).toBe(0);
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
