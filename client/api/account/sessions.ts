import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { apiClient, confirmWrite, requestData, requestDone, useRefreshingMutation, type ApiClient } from '../core';
import { LOGIN_HISTORY_QUERY_KEY, SESSIONS_QUERY_KEY } from './keys';
import { DEVICE_SESSIONS, LOGIN_HISTORY, REVOKED_COUNT } from './schemas';
import type { SessionDeviceRegistration } from './types';

const fetchSessions = (client: ApiClient, signal?: AbortSignal) =>
  requestData(client, { method: 'GET', path: '/v1/sessions', signal }, DEVICE_SESSIONS);

export const sessionsQueryOptions = (client: ApiClient) =>
  queryOptions({ queryKey: SESSIONS_QUERY_KEY, queryFn: ({ signal }) => fetchSessions(client, signal) });

export function useSessions(client: ApiClient = apiClient) {
  return useQuery(sessionsQueryOptions(client));
}

export const loginHistoryQueryOptions = (client: ApiClient) =>
  queryOptions({
    queryKey: LOGIN_HISTORY_QUERY_KEY,
    queryFn: ({ signal }) =>
      requestData(client, { method: 'GET', path: '/v1/sessions/login-history', signal }, LOGIN_HISTORY),
  });

export function useLoginHistory(client: ApiClient = apiClient) {
  return useQuery(loginHistoryQueryOptions(client));
}

export function registerSessionDevice(client: ApiClient, registration: SessionDeviceRegistration): Promise<void> {
  return requestDone(client, { method: 'PUT', path: '/v1/sessions/current', body: registration });
}

/** A registration that went through shows this device in the session list, which may be on screen. */
export function useRegisterSessionDeviceMutation(client: ApiClient = apiClient) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (registration: SessionDeviceRegistration) => registerSessionDevice(client, registration),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: SESSIONS_QUERY_KEY, exact: true }),
  });
}

/** Ending a session refreshes the list and, by prefix, the login history. */
export function useRevokeSessionMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(SESSIONS_QUERY_KEY, (sessionId: string) =>
    confirmWrite(
      () => requestDone(client, { method: 'DELETE', path: '/v1/sessions/{sessionId}', pathValues: { sessionId } }),
      // A lost answer: the session is ended when the list no longer holds it.
      async (signal) => ((await fetchSessions(client, signal)).some((session) => session.sessionId === sessionId) ? { done: false } : { done: true, value: undefined }),
    ),
  );
}

export function useRevokeOtherSessionsMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(SESSIONS_QUERY_KEY, () =>
    confirmWrite(
      () => requestData(client, { method: 'DELETE', path: '/v1/sessions/others' }, REVOKED_COUNT),
      // A lost answer: done when only this device's session is left (how many ended is not told).
      async (signal) => ((await fetchSessions(client, signal)).every((session) => session.isCurrent) ? { done: true, value: 0 } : { done: false }),
    ),
  );
}
