import {
  useMutation,
  useQueryClient,
  type InfiniteData,
  type Query,
  type QueryClient,
  type QueryKey,
} from '@tanstack/react-query';
import {
  confirmWrite,
  readsAsGone,
  requestData,
  requestDone,
  useIntentKeys,
  type ApiClient,
  type IntentKeys,
  type ReadBack,
} from '../core';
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

const ENTRY_PATH = '/v1/user-vocabularies/{id}';

/** Reads the entries back; answers the ids the service still holds. */
async function entriesLeft(client: ApiClient, ids: readonly string[], signal?: AbortSignal): Promise<string[]> {
  const gone = await Promise.all(ids.map((id) => readsAsGone(client, ENTRY_PATH, { id }, signal)));
  return ids.filter((_id, index) => !gone[index]);
}

/** What a delete whose answer was lost did: every entry gone is done, every entry held is not done. */
async function readBackDelete<T>(client: ApiClient, ids: readonly string[], done: T, signal: AbortSignal): Promise<ReadBack<T>> {
  const left = await entriesLeft(client, ids, signal);
  if (left.length === 0) return { done: true, value: done };
  if (left.length === ids.length) return { done: false };
  throw new Error(`${ids.length - left.length} of ${ids.length} entries are gone`);
}

/** `idempotencyKey` names the learner's one confirmed removal, the same on every retry. */
export function deleteVocabulary(client: ApiClient, id: string, idempotencyKey?: string): Promise<void> {
  return confirmWrite(
    () => requestDone(client, { method: 'DELETE', path: ENTRY_PATH, pathValues: { id }, idempotencyKey }),
    (signal) => readBackDelete(client, [id], undefined, signal),
  );
}

export function bulkDeleteVocabulary(client: ApiClient, ids: readonly string[], idempotencyKey?: string): Promise<number> {
  return confirmWrite(
    () => requestData(client, { method: 'POST', path: '/v1/user-vocabularies/bulk-delete', body: { ids }, idempotencyKey }, DELETED_COUNT),
    (signal) => readBackDelete(client, ids, ids.length, signal),
  );
}

/** A delete keeps its key until the service has told what became of it. */
function keyedDelete<T, V>(keys: IntentKeys, intentOf: (variables: V) => string, run: (variables: V, key: string) => Promise<T>) {
  return async (variables: V): Promise<T> => {
    const intent = intentOf(variables);
    try {
      const done = await run(variables, keys.keyFor(intent));
      keys.settle(intent);
      return done;
    } catch (error) {
      keys.settleUnlessUnknown(intent, error);
      throw error;
    }
  };
}

export function useDeleteVocabularyMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  const profile = useActiveProfileId(client) ?? null;
  const keys = useIntentKeys();
  return useMutation({
    onMutate: (id: string) => removeFromCachedLists(queryClient, profile, [id], 'single'),
    mutationFn: keyedDelete(keys, (id: string) => id, (id, key) => deleteVocabulary(client, id, key)),
    onError: (_error, _id, snapshot) => restore(queryClient, snapshot),
    onSettled: () => refreshAfterDelete(queryClient),
  });
}

export function useBulkDeleteVocabularyMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  const profile = useActiveProfileId(client) ?? null;
  const keys = useIntentKeys();
  return useMutation({
    onMutate: (ids: string[]) => removeFromCachedLists(queryClient, profile, ids, 'bulk'),
    // The ids in one order, so a retry of the same selection is the same request.
    mutationFn: keyedDelete(keys, (ids: string[]) => [...ids].sort().join('\n'), (ids, key) => bulkDeleteVocabulary(client, [...ids].sort(), key)),
    onError: (_error, _ids, snapshot) => restore(queryClient, snapshot),
    onSettled: () => refreshAfterDelete(queryClient),
  });
}
