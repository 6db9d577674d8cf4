// Refreshing the session when the service answers 401.
//
// Both windows (and a browser's tabs) share the session. The refresh runs under a Web Lock so
// only one page at a time presents the refresh token; inside the lock the session is read
// where every page sees another page's write at once (sharedSession), and a session another
// page already refreshed is taken on instead of refreshing with a token that may have been
// rotated away. The new session is saved there before the lock is let go.
import type * as OAuthLibrary from 'oauth4webapi';
import { startWatchdog, timeLimits } from '../core/timeLimits';
import { getDiscovery, httpOptions, loadOAuth, oidcClient, type OAuth } from './oidc';
import { readSharedSession, sharedSessionWritten, type SharedSession } from './sharedSession';
import { useAuthStore } from './store';
import { getSessionSavedAt, getTokens, type AuthSession } from './tokenStorage';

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

function readLocalSession(): SharedSession | undefined {
  try {
    return { session: getTokens(), savedAt: getSessionSavedAt() };
  } catch {
    return undefined;
  }
}

/**
 * The latest saved session (null: signed out): the shared copy, unless this page's local
 * storage holds a later one (a page that stopped between writing the two).
 */
async function readCurrentSession(): Promise<SharedSession | undefined> {
  // This page's own last change is committed before it is compared with the others'.
  await sharedSessionWritten();
  const shared = await readSharedSession();
  const local = readLocalSession();
  if (!shared) return local;
  return local && local.savedAt > shared.savedAt ? local : shared;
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

async function exchange(refreshToken: string): Promise<{ oauth: OAuth | null; answer?: OAuthLibrary.TokenEndpointResponse; error?: unknown }> {
  let oauth: OAuth | null = null;
  // The lock is held meanwhile: a provider that never answers must not hold every page's refresh.
  const deadline = startWatchdog(timeLimits().requestDeadlineMs, 'no answer from the identity provider');
  try {
    oauth = await loadOAuth();
    const as = await getDiscovery();
    const options = { ...httpOptions(oauth), signal: deadline.signal };
    const response = await oauth.refreshTokenGrantRequest(as, oidcClient, oauth.None(), refreshToken, options);
    return { oauth, answer: await oauth.processRefreshTokenResponse(as, oidcClient, response) };
  } catch (error) {
    return { oauth, error: deadline.failure(error) };
  } finally {
    deadline.stop();
  }
}

async function refreshWith(refreshToken: string): Promise<string | null> {
  const store = useAuthStore.getState();
  const { oauth, answer, error } = await exchange(refreshToken);
  if (answer) {
    store.setSession(sessionFromRefreshAnswer(answer, refreshToken));
    await sharedSessionWritten();
    return answer.access_token;
  }
  if (!isRefusal(oauth, error)) {
    // Offline, provider unreachable, discovery or the library's fetch failed: keep the session for later.
    console.warn('[auth] session refresh failed - keeping the session', error);
    return null;
  }
  const current = await readCurrentSession();
  if (current?.session && current.session.refreshToken !== refreshToken) {
    // Another window replaced the session meanwhile (a new sign-in): it is not this token's to clear.
    store.adoptSession(current);
    return current.session.accessToken;
  }
  store.clearSession();
  await sharedSessionWritten();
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
  return withRefreshLock(async () => {
    const current = await readCurrentSession();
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
