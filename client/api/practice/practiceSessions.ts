import { infiniteQueryOptions, useInfiniteQuery } from '@tanstack/react-query';
import { FIRST_PAGE, nextPageParam, PAGE_SIZE, requestPage, type ApiClient, type PagedResponse } from '../core';
import { useProfilePages } from '../account';
import type { ProfileKey } from '../vocabulary/keys';
import { practiceKeys } from './keys';
import { PRACTICE_SESSION_ROW } from './schemas';
import type { PracticeSessionRow } from './types';

/** Filters of the session list, sent as query values (`status`, `type`, `createdAt[gte]`, `search`). */
export type PracticeListFilters = Readonly<Record<string, string | string[] | undefined>>;

export function fetchPracticeSessionsPage(
  client: ApiClient,
  filters: PracticeListFilters,
  page: number,
  signal?: AbortSignal,
): Promise<PagedResponse<PracticeSessionRow>> {
  return requestPage(
    client,
    { method: 'GET', path: '/v1/exercises/sessions', query: { ...filters, page, limit: PAGE_SIZE }, signal },
    PRACTICE_SESSION_ROW,
  );
}

export const practiceListQueryOptions = (client: ApiClient, profile: ProfileKey, filters: PracticeListFilters) =>
  infiniteQueryOptions({
    queryKey: practiceKeys.list(profile, filters),
    queryFn: ({ pageParam, signal }) => fetchPracticeSessionsPage(client, filters, pageParam, signal),
    initialPageParam: FIRST_PAGE,
    getNextPageParam: nextPageParam,
  });

export function usePracticeList(client: ApiClient, filters: PracticeListFilters = {}) {
  return useInfiniteQuery(useProfilePages(client, (profile) => practiceListQueryOptions(client, profile, filters)));
}
