// The response step of the shared client: on 401, refresh once and repeat the request as sent.
import { sendOutgoing, type ApiMiddleware } from '../core/client';
import { setSessionRefresher } from '../core/providers';
import { untilAborted } from '../core/timeLimits';
import { userFromAccessToken } from './claims';

// The refresh itself (session locks, the sign-in protocol) is fetched with the first 401: a
// page whose session is still good never needs it, and no first screen carries it.
const loadRefresh = () => import('./refresh');

function bearerOf(headers: Headers): string | null {
  const value = headers.get('Authorization');
  return value?.startsWith('Bearer ') ? value.slice('Bearer '.length) : null;
}

export const authRefreshMiddleware: ApiMiddleware = {
  async onResponse(response, request) {
    if (response.status !== 401) return undefined;
    // The request's deadline holds through the refresh it waits for (shared with other requests).
    const { forceRefreshSession } = await untilAborted(loadRefresh(), request.signal);
    const token = await untilAborted(forceRefreshSession(bearerOf(request.headers)), request.signal);
    if (!token) return undefined;
    // A refresh may take on another learner's session (signed in meanwhile in another window):
    // a request that belongs to one learner keeps its 401 rather than going out under another's.
    if (request.asLearner !== undefined && userFromAccessToken(token)?.id !== request.asLearner) return undefined;
    const headers = new Headers(request.headers);
    headers.set('Authorization', `Bearer ${token}`);
    // The body was kept as text, so the repeat carries exactly what the first send did.
    return sendOutgoing({ ...request, headers });
  },
};

setSessionRefresher(async () => (await loadRefresh()).forceRefreshSession());
