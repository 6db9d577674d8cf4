import { queryOptions, useQuery } from '@tanstack/react-query';
import { apiClient, requestData, useRefreshingMutation, type ApiClient } from '../core';
import { PREFERENCES_QUERY_KEY } from './keys';
import { PREFERENCES } from './schemas';
import type { Preferences } from './types';

export function fetchPreferences(client: ApiClient, signal?: AbortSignal): Promise<Preferences> {
  return requestData(client, { method: 'GET', path: '/v1/preferences', signal }, PREFERENCES);
}

/** Sends the fields; a lost answer sends them again before anything is reported (as every PATCH). */
export function patchPreferences(client: ApiClient, fields: Partial<Preferences>): Promise<Preferences> {
  return requestData(client, { method: 'PATCH', path: '/v1/preferences', body: fields }, PREFERENCES);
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
