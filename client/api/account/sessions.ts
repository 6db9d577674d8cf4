import { queryOptions, useMutation, useQuery } from '@tanstack/react-query';
import { apiClient, requestData, requestDone, useRefreshingMutation, type ApiClient } from '../core';
import { LOGIN_HISTORY_QUERY_KEY, SESSIONS_QUERY_KEY } from './keys';
import { DEVICE_SESSIONS, LOGIN_HISTORY, REVOKED_COUNT } from './schemas';
import type { SessionDeviceRegistration } from './types';

export const sessionsQueryOptions = (client: ApiClient) =>
  queryOptions({
    queryKey: SESSIONS_QUERY_KEY,
    queryFn: ({ signal }) => requestData(client, { method: 'GET', path: '/v1/sessions', signal }, DEVICE_SESSIONS),
  });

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

export function useRegisterSessionDeviceMutation(client: ApiClient = apiClient) {
  return useMutation({ mutationFn: (registration: SessionDeviceRegistration) => registerSessionDevice(client, registration) });
}

/** Ending a session refreshes the list and, by prefix, the login history. */
export function useRevokeSessionMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(SESSIONS_QUERY_KEY, async (sessionId: string) => {
    await requestDone(client, { method: 'DELETE', path: '/v1/sessions/{sessionId}', pathValues: { sessionId } });
  });
}

export function useRevokeOtherSessionsMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(SESSIONS_QUERY_KEY, async () => {
    return requestData(client, { method: 'DELETE', path: '/v1/sessions/others' }, REVOKED_COUNT);
  });
}
