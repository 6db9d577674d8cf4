import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TIME_LIMITS_KEY } from '../core/timeLimits';
import { authConfig } from './config';
import { logout } from './logout';
import { resetDiscovery } from './oidc';
import { useAuthStore } from './store';
import { unsignedJwt } from './testTokens';

const issuer = authConfig.issuer;
const discovery = {
  issuer,
  revocation_endpoint: `${issuer}/protocol/openid-connect/revoke`,
  end_session_endpoint: `${issuer}/protocol/openid-connect/logout`,
};
const requests: string[] = [];

function serve(answer: (url: string) => Response | Promise<Response>) {
  vi.stubGlobal('fetch', async (input: string | URL | Request) => {
    const url = input instanceof Request ? input.url : String(input);
    requests.push(url);
    return answer(url);
  });
}

beforeEach(() => {
  localStorage.clear();
  resetDiscovery();
  requests.length = 0;
  useAuthStore.getState().setSession({ accessToken: unsignedJwt({ sub: 'u1' }), refreshToken: 'r1', idToken: 'id-1' });
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('logout', () => {
  it('revokes the refresh token, opens the end-session page with the ID token hint and signs out', async () => {
    serve((url) => (url.endsWith('openid-configuration') ? Response.json(discovery) : new Response(null, { status: 200 })));
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await logout();
    expect(requests).toContain(discovery.revocation_endpoint);
    expect(open).toHaveBeenCalledWith(`${discovery.end_session_endpoint}?client_id=quillo-mobile&id_token_hint=id-1`, 'quillo-sign-out', expect.any(String));
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
    expect(localStorage.getItem('quillo_refresh_token')).toBeNull();
  });

  it.each<[string, (url: string) => Response | Promise<Response>]>([
    ['discovery fails', () => Promise.reject(new TypeError('Failed to fetch'))],
    ['revocation fails', (url) => (url.endsWith('openid-configuration') ? Response.json(discovery) : new Response('no', { status: 503 }))],
    // A provider that never answers: each exchange with it ends at the (here shortened) deadline.
    ['discovery never answers', () => new Promise<Response>(() => undefined)],
    ['revocation never answers', (url) => (url.endsWith('openid-configuration') ? Response.json(discovery) : new Promise<Response>(() => undefined))],
  ])('signs out even when %s', async (_name, answer) => {
    localStorage.setItem(TIME_LIMITS_KEY, JSON.stringify({ requestDeadlineMs: 50 }));
    serve(answer);
    vi.spyOn(window, 'open').mockReturnValue(null);
    await logout();
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
  });
});
