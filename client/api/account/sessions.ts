import { queryOptions, useMutation, useQuery } from '@tanstack/react-query';
import { apiClient, requestData, useRefreshingMutation, type ApiClient } from '../core';
import { LOGIN_HISTORY_QUERY_KEY, SESSIONS_QUERY_KEY } from './keys';
import type { DeviceSession, LoginHistoryEntry, SessionDeviceRegistration } from './types';

export const sessionsQueryOptions = (client: ApiClient) =>
  queryOptions({
    queryKey: SESSIONS_QUERY_KEY,
    queryFn: ({ signal }) => requestData<DeviceSession[]>(client, { method: 'GET', path: '/v1/sessions', signal }),
  });

export function useSessions(client: ApiClient = apiClient) {
  return useQuery(sessionsQueryOptions(client));
}

export const loginHistoryQueryOptions = (client: ApiClient) =>
  queryOptions({
    queryKey: LOGIN_HISTORY_QUERY_KEY,
    queryFn: ({ signal }) =>
      requestData<LoginHistoryEntry[]>(client, { method: 'GET', path: '/v1/sessions/login-history', signal }),
  });

export function useLoginHistory(client: ApiClient = apiClient) {
  return useQuery(loginHistoryQueryOptions(client));
}

export function registerSessionDevice(client: ApiClient, registration: SessionDeviceRegistration): Promise<unknown> {
  return requestData<unknown>(client, { method: 'PUT', path: '/v1/sessions/current', body: registration });
}

export function useRegisterSessionDeviceMutation(client: ApiClient = apiClient) {
  return useMutation({ mutationFn: (registration: SessionDeviceRegistration) => registerSessionDevice(client, registration) });
}

/** Ending a session refreshes the list and, by prefix, the login history. */
export function useRevokeSessionMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(SESSIONS_QUERY_KEY, async (sessionId: string) => {
    await requestData<unknown>(client, { method: 'DELETE', path: '/v1/sessions/{sessionId}', pathValues: { sessionId } });
  });
}

export function useRevokeOtherSessionsMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(SESSIONS_QUERY_KEY, async () => {
    const answer = await requestData<{ revokedCount?: number }>(client, { method: 'DELETE', path: '/v1/sessions/others' });
    return answer?.revokedCount ?? 0;
  });
}
