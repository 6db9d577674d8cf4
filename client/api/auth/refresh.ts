// Refreshing the session when the service answers 401.
//
// Both windows share the stored tokens. The refresh runs under a Web Lock so only one page
// at a time presents the refresh token; inside the lock storage is read again, and a session
// another page already refreshed is adopted instead of refreshing with a token that may have
// been rotated away.
import type * as OAuthLibrary from 'oauth4webapi';
import { setSessionRefresher } from '../core/providers';
import { getDiscovery, httpOptions, loadOAuth, oidcClient, type OAuth } from './oidc';
import { useAuthStore } from './store';
import { getTokens, type AuthSession } from './tokenStorage';

const REFRESH_LOCK = 'quillo-auth-refresh';

async function withRefreshLock(work: () => Promise<string | null>): Promise<string | null> {
  const locks = typeof navigator === 'undefined' ? undefined : navigator.locks;
  if (!locks || typeof locks.request !== 'function') return work();
  // The lock is held until the work settles; its outcome is handed back through a holder.
  let outcome: string | null = null;
  await locks.request(REFRESH_LOCK, async () => {
    outcome = await work();
  });
  return outcome;
}

function readStoredSession(): AuthSession | null {
  try {
    return getTokens();
  } catch {
    return null;
  }
}

/** Only an OAuth error answer means the provider refused the refresh token. */
function isRefusal(oauth: OAuth | null, error: unknown): boolean {
  return oauth !== null && error instanceof oauth.ResponseBodyError;
}

/** The answer's session: old refresh token kept when none is sent; ID token and expiry as sent. */
export function sessionFromRefreshAnswer(
  answer: Pick<OAuthLibrary.TokenEndpointResponse, 'access_token' | 'refresh_token' | 'id_token' | 'expires_in'>,
  previousRefreshToken: string,
  now: number = Date.now(),
): AuthSession {
  const session: AuthSession = { accessToken: answer.access_token, refreshToken: answer.refresh_token ?? previousRefreshToken };
  if (answer.id_token) session.idToken = answer.id_token;
  if (typeof answer.expires_in === 'number') session.expiresAt = now + answer.expires_in * 1000;
  return session;
}

async function refreshWith(refreshToken: string): Promise<string | null> {
  const store = useAuthStore.getState();
  let answer: OAuthLibrary.TokenEndpointResponse;
  let oauth: OAuth | null = null;
  try {
    oauth = await loadOAuth();
    const as = await getDiscovery();
    const response = await oauth.refreshTokenGrantRequest(as, oidcClient, oauth.None(), refreshToken, httpOptions(oauth));
    answer = await oauth.processRefreshTokenResponse(as, oidcClient, response);
  } catch (error) {
    if (!isRefusal(oauth, error)) {
      // Offline, provider unreachable, discovery or the library's fetch failed: keep the session for later.
      console.warn('[auth] session refresh failed - keeping the session', error);
      return null;
    }
    const stored = readStoredSession();
    if (stored && stored.refreshToken !== refreshToken) {
      // Another window replaced the session meanwhile: it is not this token's to clear.
      store.hydrate();
      return useAuthStore.getState().accessToken;
    }
    store.clearSession();
    return null;
  }
  store.setSession(sessionFromRefreshAnswer(answer, refreshToken));
  return answer.access_token;
}

/**
 * Refreshes the session; answers the new access token, or null. `failedAccessToken` is the
 * token the service refused; when storage already holds a different one, that one is adopted.
 */
export async function refreshTokens(failedAccessToken?: string | null): Promise<string | null> {
  const initial = useAuthStore.getState();
  if (!initial.refreshToken) return null;
  const refused = failedAccessToken ?? initial.accessToken;
  return withRefreshLock(async () => {
    const stored = readStoredSession();
    if (!stored) {
      // Another window signed out.
      useAuthStore.getState().hydrate();
      return null;
    }
    if (stored.accessToken !== refused) {
      useAuthStore.getState().hydrate();
      return useAuthStore.getState().accessToken;
    }
    const refreshToken = stored.refreshToken ?? useAuthStore.getState().refreshToken;
    return refreshToken ? refreshWith(refreshToken) : null;
  });
}

let inFlight: Promise<string | null> | null = null;

/**
 * Single flight: callers that come while a refresh runs share its outcome. A caller whose
 * refused token is already replaced in this page gets the current token without a new refresh.
 */
export function forceRefreshSession(failedAccessToken?: string | null): Promise<string | null> {
  const current = useAuthStore.getState().accessToken;
  if (!inFlight && failedAccessToken && current && current !== failedAccessToken) return Promise.resolve(current);
  if (!inFlight) {
    inFlight = refreshTokens(failedAccessToken).finally(() => {
      inFlight = null;
    });
  }
  return inFlight;
}

setSessionRefresher(() => forceRefreshSession());
