// The response step of the shared client: on 401, refresh once and repeat the request as sent.
import { sendOutgoing, type ApiMiddleware } from '../core/client';
import { forceRefreshSession } from './refresh';

function bearerOf(headers: Headers): string | null {
  const value = headers.get('Authorization');
  return value?.startsWith('Bearer ') ? value.slice('Bearer '.length) : null;
}

export const authRefreshMiddleware: ApiMiddleware = {
  async onResponse(response, request) {
    if (response.status !== 401) return undefined;
    const token = await forceRefreshSession(bearerOf(request.headers));
    if (!token) return undefined;
    const headers = new Headers(request.headers);
    headers.set('Authorization', `Bearer ${token}`);
    // The body was kept as text, so the repeat carries exactly what the first send did.
    return sendOutgoing({ ...request, headers });
  },
};
