import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { isTimeLimitFailure } from '../core/failureKind';
import { TIME_LIMITS_KEY } from '../core/timeLimits';
import { parseAuthReturn, type AuthReturn, type PreparedAuthRequest } from './authorization';
import type { AuthorizationServer } from './oidc';
import { useAuthStore } from './store';
import { unsignedJwt } from './testTokens';
import { getPendingAuth, PENDING_AUTH_KEY, setPendingAuth } from './tokenStorage';
import { completeSignIn, SignInError } from './useAuthSession';

const issuer = 'http://127.0.0.1:8787/realms/quillo';
const as: AuthorizationServer = { issuer, token_endpoint: `${issuer}/protocol/openid-connect/token` };
const prepared: PreparedAuthRequest = { state: 's', codeVerifier: 'in-memory-verifier', redirectUri: 'quillo://callback', authorizationUrl: '' };
const success = (await parseAuthReturn(as, 'quillo://callback?code=c&state=s', prepared)) as AuthReturn;
const sentForms: URLSearchParams[] = [];
let tokenAnswer: () => Response | Promise<Response>;

beforeEach(() => {
  localStorage.clear();
  sentForms.length = 0;
  useAuthStore.getState().clearSession();
  vi.stubGlobal('fetch', async (_input: unknown, init: RequestInit) => {
    sentForms.push(new URLSearchParams(String(init.body)));
    return tokenAnswer();
  });
});
afterEach(() => vi.unstubAllGlobals());

describe('completing a sign-in', () => {
  it('exchanges the code with the stored verifier, stores the session and removes the pending sign-in', async () => {
    setPendingAuth('stored-verifier');
    tokenAnswer = () => Response.json({ access_token: unsignedJwt({ sub: 'u1' }), refresh_token: 'r', expires_in: 300, token_type: 'Bearer' });
    expect(await completeSignIn(as, success, prepared)).toBeNull();
    expect(Object.fromEntries(sentForms[0] ?? [])).toMatchObject({
      grant_type: 'authorization_code', code: 'c', redirect_uri: 'quillo://callback', code_verifier: 'stored-verifier', client_id: 'quillo-mobile',
    });
    expect(useAuthStore.getState()).toMatchObject({ isAuthenticated: true, refreshToken: 'r', expiresAt: expect.any(Number) });
    expect(localStorage.getItem(PENDING_AUTH_KEY)).toBeNull();
  });

  it('uses the in-memory verifier when the stored one is older than 30 minutes', async () => {
    setPendingAuth('stale-verifier', Date.now() - 31 * 60_000);
    tokenAnswer = () => Response.json({ access_token: unsignedJwt({ sub: 'u1' }), token_type: 'Bearer' });
    expect(await completeSignIn(as, success, prepared)).toBeNull();
    expect(sentForms[0]?.get('code_verifier')).toBe('in-memory-verifier');
  });

  it('reports a failed exchange and still removes the pending sign-in', async () => {
    setPendingAuth('stored-verifier');
    tokenAnswer = () => Response.json({ error: 'invalid_grant' }, { status: 400 });
    const failure = await completeSignIn(as, success, prepared);
    expect(failure).toMatchObject({ error: 'invalid_grant' });
    expect(getPendingAuth()).toBeNull();
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
  });

  it('reports a provider that never answers the exchange as a lost connection at the deadline', async () => {
    localStorage.setItem(TIME_LIMITS_KEY, JSON.stringify({ requestDeadlineMs: 50 }));
    setPendingAuth('stored-verifier');
    tokenAnswer = () => new Promise<Response>(() => undefined);
    expect(isTimeLimitFailure(await completeSignIn(as, success, prepared))).toBe(true);
    expect(getPendingAuth()).toBeNull();
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
  });

  it('reports an error return and keeps the pending sign-in for a later return', async () => {
    setPendingAuth('stored-verifier');
    const failure = await completeSignIn(as, { type: 'error', error: 'access_denied', params: { error: 'access_denied' } }, prepared);
    expect(failure).toBeInstanceOf(SignInError);
    expect(failure).toMatchObject({ code: 'access_denied' });
    expect(getPendingAuth()?.codeVerifier).toBe('stored-verifier');
    expect(sentForms).toHaveLength(0);
  });
});
