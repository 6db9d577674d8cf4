import { queryOptions, useQuery } from '@tanstack/react-query';
import { apiClient, requestData, requestDone, useRefreshingMutation, type ApiClient } from '../core';
import { NOTIFICATIONS_QUERY_KEY } from './keys';
import { NOTIFICATION_LIST } from './schemas';
import type { AppNotificationList } from './types';

export function fetchNotifications(client: ApiClient, signal?: AbortSignal): Promise<AppNotificationList> {
  return requestData(client, { method: 'GET', path: '/v1/notifications', signal }, NOTIFICATION_LIST);
}

export const notificationsQueryOptions = (client: ApiClient) =>
  queryOptions({ queryKey: NOTIFICATIONS_QUERY_KEY, queryFn: ({ signal }) => fetchNotifications(client, signal) });

export function useNotifications(client: ApiClient = apiClient) {
  return useQuery(notificationsQueryOptions(client));
}

/** Marks the given notifications read; an empty list sends an empty body, which marks them all. */
export function markNotificationsRead(client: ApiClient, notificationIds: readonly string[]): Promise<void> {
  return requestDone(client, {
    method: 'PATCH',
    path: '/v1/notifications/read',
    body: notificationIds.length > 0 ? { notificationIds } : {},
  });
}

export function useMarkNotificationsReadMutation(client: ApiClient = apiClient) {
  return useRefreshingMutation(NOTIFICATIONS_QUERY_KEY, (notificationIds: string[]) => markNotificationsRead(client, notificationIds));
}
