import { queryOptions, useQuery } from '@tanstack/react-query';
import { apiClient, requestData, useRefreshingMutation, type ApiClient } from '../core';
import { PREFERENCES_QUERY_KEY } from './keys';
import type { Preferences } from './types';

export function fetchPreferences(client: ApiClient, signal?: AbortSignal): Promise<Preferences> {
  return requestData<Preferences>(client, { method: 'GET', path: '/v1/preferences', signal });
}

export function patchPreferences(client: ApiClient, fields: Partial<Preferences>): Promise<Preferences> {
  return requestData<Preferences>(client, { method: 'PATCH', path: '/v1/preferences', body: fields });
}

export const preferencesQueryOptions = (client: ApiClient) =>
  queryOptions({ queryKey: PREFERENCES_QUERY_KEY, queryFn: ({ signal }) => fetchPreferences(client, signal) });

export function usePreferences(client: ApiClient = apiClient, options: { enabled?: boolean } = {}) {
  return useQuery({ ...preferencesQueryOptions(client), enabled: options.enabled ?? true });
}

/** Sends only the changed fields; the cached record refreshes afterwards. */
export function useUpdatePreferenceMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(PREFERENCES_QUERY_KEY, (fields: Partial<Preferences>) => patchPreferences(client, fields));
}
