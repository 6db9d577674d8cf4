import {
  useMutation,
  useQueryClient,
  type InfiniteData,
  type Query,
  type QueryClient,
  type QueryKey,
} from '@tanstack/react-query';
import { requestData, requestDone, type ApiClient } from '../core';
import { useActiveProfileId } from '../account';
import { USER_VOCABULARIES_QUERY_KEY, VOCABULARY_STATS_QUERY_KEY, type ProfileKey } from './keys';
import { DELETED_COUNT } from './schemas';
import type { UserVocabularyPage } from './types';

type ListData = InfiniteData<UserVocabularyPage, number>;

/** How the page totals drop: by one for a single delete, by what each page lost for a bulk one. */
export type TotalRule = 'single' | 'bulk';

/** Takes the deleted entries out of every page of a cached list and lowers the totals. */
export function removeFromListPages(data: ListData, ids: ReadonlySet<string>, rule: TotalRule): ListData {
  return {
    ...data,
    pages: data.pages.map((page) => {
      const kept = page.data.filter((entry) => !ids.has(entry.id));
      const drop = rule === 'single' ? 1 : page.data.length - kept.length;
      return {
        ...page,
        data: kept,
        pagination: { ...page.pagination, total: Math.max(0, page.pagination.total - drop) },
      };
    }),
  };
}

function isListData(value: unknown): value is ListData {
  return typeof value === 'object' && value !== null && Array.isArray((value as Partial<ListData>).pages);
}

/** The cached word lists of a profile: keys "user-vocabularies", profile, filters. */
function isWordListQuery(profile: ProfileKey) {
  return (query: Query): boolean => {
    const [resource, keyProfile, filters] = query.queryKey;
    return (
      resource === USER_VOCABULARIES_QUERY_KEY[0] &&
      keyProfile === profile &&
      query.queryKey.length === 3 &&
      typeof filters === 'object' &&
      filters !== null &&
      isListData(query.state.data)
    );
  };
}

type Snapshot = Array<[QueryKey, unknown]>;

/** Removes the entries from the lists on screen at once and answers what to put back on failure. */
export async function removeFromCachedLists(
  queryClient: QueryClient,
  profile: ProfileKey,
  ids: readonly string[],
  rule: TotalRule,
): Promise<Snapshot> {
  await queryClient.cancelQueries({ queryKey: USER_VOCABULARIES_QUERY_KEY });
  const predicate = isWordListQuery(profile);
  const snapshot: Snapshot = queryClient.getQueriesData({ predicate });
  const removed = new Set(ids);
  queryClient.setQueriesData<ListData>({ predicate }, (data) =>
    data ? removeFromListPages(data, removed, rule) : data,
  );
  return snapshot;
}

function restore(queryClient: QueryClient, snapshot: Snapshot | undefined): void {
  for (const [key, data] of snapshot ?? []) queryClient.setQueryData(key, data);
}

function refreshAfterDelete(queryClient: QueryClient): void {
  void queryClient.invalidateQueries({ queryKey: USER_VOCABULARIES_QUERY_KEY });
  void queryClient.invalidateQueries({ queryKey: VOCABULARY_STATS_QUERY_KEY });
}

export async function deleteVocabulary(client: ApiClient, id: string): Promise<void> {
  await requestDone(client, { method: 'DELETE', path: '/v1/user-vocabularies/{id}', pathValues: { id } });
}

export function bulkDeleteVocabulary(client: ApiClient, ids: readonly string[]): Promise<number> {
  return requestData(client, { method: 'POST', path: '/v1/user-vocabularies/bulk-delete', body: { ids } }, DELETED_COUNT);
}

export function useDeleteVocabularyMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  const profile = useActiveProfileId(client) ?? null;
  return useMutation({
    onMutate: (id: string) => removeFromCachedLists(queryClient, profile, [id], 'single'),
    mutationFn: (id: string) => deleteVocabulary(client, id),
    onError: (_error, _id, snapshot) => restore(queryClient, snapshot),
    onSettled: () => refreshAfterDelete(queryClient),
  });
}

export function useBulkDeleteVocabularyMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  const profile = useActiveProfileId(client) ?? null;
  return useMutation({
    onMutate: (ids: string[]) => removeFromCachedLists(queryClient, profile, ids, 'bulk'),
    mutationFn: (ids: string[]) => bulkDeleteVocabulary(client, ids),
    onError: (_error, _ids, snapshot) => restore(queryClient, snapshot),
    onSettled: () => refreshAfterDelete(queryClient),
  });
}
