// Refreshing the session when the service answers 401.
//
// Both windows (and a browser's tabs) share the session. The refresh runs under a Web Lock so
// only one page at a time presents the refresh token; inside the lock the session is read
// where every page sees another page's write at once (sharedSession), and a session another
// page already refreshed is taken on instead of refreshing with a token that may have been
// rotated away. The new session is saved there before the lock is let go.
//
// A page waits for the refresh of the page before it, so each refresh ends within the request
// deadline, the wait for the lock included, whatever the provider or the device's storage does:
// otherwise one page whose refresh hangs holds every page of the learner on its first screen,
// and a refused session never reaches the sign-in.
import type * as OAuthLibrary from 'oauth4webapi';
import { startWatchdog, timeLimits, untilAborted } from '../core/timeLimits';
import { getDiscovery, httpOptions, loadOAuth, oidcClient, withProviderDeadline, type OAuth } from './oidc';
import { readCurrentSession, readLocalSession } from './deviceSession';
import { sharedSessionWritten } from './sharedSession';
import { useAuthStore } from './store';
import type { AuthSession } from './tokenStorage';

const REFRESH_LOCK = 'quillo-auth-refresh';

async function withRefreshLock(signal: AbortSignal, work: () => Promise<string | null>): Promise<string | null> {
  const locks = typeof navigator === 'undefined' ? undefined : navigator.locks;
  if (!locks || typeof locks.request !== 'function') return work();
  // The lock is held until the work settles; its outcome is handed back through a holder.
  let outcome: string | null = null;
  await locks.request(REFRESH_LOCK, { signal }, async () => {
    outcome = await work();
  });
  return outcome;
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

async function exchange(
  refreshToken: string,
  signal: AbortSignal,
): Promise<{ oauth: OAuth | null; answer?: OAuthLibrary.TokenEndpointResponse; error?: unknown }> {
  let oauth: OAuth | null = null;
  try {
    const library = await untilAborted(loadOAuth(), signal);
    oauth = library;
    const answer = await withProviderDeadline(async (bounded) => {
      const as = await getDiscovery(bounded);
      const options = { ...httpOptions(library), signal: bounded };
      const response = await library.refreshTokenGrantRequest(as, oidcClient, library.None(), refreshToken, options);
      return library.processRefreshTokenResponse(as, oidcClient, response);
    }, signal);
    return { oauth, answer };
  } catch (error) {
    return { oauth, error };
  }
}

/** Waits for this page's writes of the shared session while the refresh has time left. */
function sharedWritesWithin(signal: AbortSignal): Promise<void> {
  return untilAborted(sharedSessionWritten(), signal).catch(() => undefined);
}

async function refreshWith(refreshToken: string, signal: AbortSignal): Promise<string | null> {
  const store = useAuthStore.getState();
  const { oauth, answer, error } = await exchange(refreshToken, signal);
  if (answer) {
    store.setSession(sessionFromRefreshAnswer(answer, refreshToken));
    await sharedWritesWithin(signal);
    return answer.access_token;
  }
  if (!isRefusal(oauth, error)) {
    // Offline, provider unreachable or silent, discovery or the library's fetch failed: keep the session for later.
    console.warn('[auth] session refresh failed - keeping the session', error);
    return null;
  }
  // Refused: that holds whatever comes next. Where the shared copy cannot be read in time, this
  // page's own storage tells whether another page has replaced the session meanwhile.
  const current = await untilAborted(readCurrentSession(), signal).catch(() => readLocalSession());
  if (current?.session && current.session.refreshToken !== refreshToken) {
    // Another window replaced the session meanwhile (a new sign-in): it is not this token's to clear.
    store.adoptSession(current);
    return current.session.accessToken;
  }
  store.clearSession();
  await sharedWritesWithin(signal);
  return null;
}

/**
 * Refreshes the session; answers the new access token, or null. `failedAccessToken` is the
 * token the service refused; when the saved session already holds a different one, that one
 * is taken on.
 */
export async function refreshTokens(failedAccessToken?: string | null): Promise<string | null> {
  const initial = useAuthStore.getState();
  if (!initial.refreshToken) return null;
  const refused = failedAccessToken ?? initial.accessToken;
  const deadline = startWatchdog(timeLimits().requestDeadlineMs, 'no end to the session refresh');
  const { signal } = deadline;
  try {
    return await withRefreshLock(signal, async () => {
      const current = await untilAborted(readCurrentSession(), signal);
      if (!current?.session) {
        // Another window signed out (or the session cannot be read at all).
        if (current) useAuthStore.getState().adoptSession(current);
        else useAuthStore.getState().hydrate();
        return null;
      }
      if (current.session.accessToken !== refused) {
        useAuthStore.getState().adoptSession(current);
        return current.session.accessToken;
      }
      const refreshToken = current.session.refreshToken ?? useAuthStore.getState().refreshToken;
      return refreshToken ? refreshWith(refreshToken, signal) : null;
    });
  } catch (error) {
    // The lock or the shared session did not come in time: keep the session for later.
    console.warn('[auth] session refresh did not finish in time - keeping the session', deadline.failure(error));
    return null;
  } finally {
    deadline.stop();
  }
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
