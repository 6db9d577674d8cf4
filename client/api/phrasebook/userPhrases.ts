import { infiniteQueryOptions, queryOptions, useInfiniteQuery, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import {
  confirmDelete,
  confirmKeyedWrite,
  FIRST_PAGE,
  nextPageParam,
  PAGE_SIZE,
  refreshWhenOutcomeUnknown,
  requestData,
  requestDone,
  requestPage,
  useIntentKeys,
  type ApiClient,
  type QueryValues,
} from '../core';
import { useProfilePages } from '../account';
import { PHRASEBOOK_QUERY_KEY, phraseKeys, PRACTICE_QUEUE_QUERY_KEY, type ProfileKey } from './keys';
import { USER_PHRASE } from './schemas';
import type { PhraseListFilters, SavePhraseBody, UserPhrase, UserPhrasePage } from './types';

/** The list's query values: each filter only when set, then the page. */
export function userPhraseListQuery(filters: PhraseListFilters, page: number): QueryValues {
  return {
    ...(filters.fn ? { function: filters.fn } : {}),
    ...(filters.register ? { register: filters.register } : {}),
    ...(filters.kind ? { kind: filters.kind } : {}),
    ...(filters.search ? { search: filters.search } : {}),
    page,
    limit: PAGE_SIZE,
  };
}

export function fetchUserPhrasePage(
  client: ApiClient,
  filters: PhraseListFilters,
  page: number,
  signal?: AbortSignal,
): Promise<UserPhrasePage> {
  return requestPage(
    client,
    { method: 'GET', path: '/v1/user-phrases', query: userPhraseListQuery(filters, page), signal },
    USER_PHRASE,
  );
}

export function fetchUserPhrase(client: ApiClient, id: string, signal?: AbortSignal): Promise<UserPhrase> {
  return requestData(client, { method: 'GET', path: '/v1/user-phrases/{id}', pathValues: { id }, signal }, USER_PHRASE);
}

export const userPhraseListQueryOptions = (client: ApiClient, profile: ProfileKey, filters: PhraseListFilters) =>
  infiniteQueryOptions({
    queryKey: phraseKeys.list(profile, filters),
    queryFn: ({ pageParam, signal }) => fetchUserPhrasePage(client, filters, pageParam, signal),
    initialPageParam: FIRST_PAGE,
    getNextPageParam: nextPageParam,
  });

export const userPhraseQueryOptions = (client: ApiClient, id: string | null | undefined) =>
  queryOptions({
    queryKey: phraseKeys.detail(id ?? ''),
    queryFn: ({ signal }) => fetchUserPhrase(client, id ?? '', signal),
    enabled: Boolean(id),
  });

export function useUserPhraseList(client: ApiClient, filters: PhraseListFilters) {
  return useInfiniteQuery(useProfilePages(client, (profile) => userPhraseListQueryOptions(client, profile, filters)));
}

export function useUserPhrase(client: ApiClient, id: string | null | undefined) {
  return useQuery(userPhraseQueryOptions(client, id));
}

/** `idempotencyKey` names the learner's intent to save the phrase; a lost answer is settled by sending it again with it. */
export function savePhrase(client: ApiClient, body: SavePhraseBody, idempotencyKey?: string): Promise<UserPhrase> {
  const send = () => requestData(client, { method: 'POST', path: '/v1/user-phrases', body, idempotencyKey }, USER_PHRASE);
  return idempotencyKey ? confirmKeyedWrite(send) : send();
}

/** Chooses the rendering to learn; a lost answer sends it again before anything is reported (as every PATCH). */
export function updatePhraseSelection(client: ApiClient, id: string, selectedIndex: number): Promise<UserPhrase> {
  return requestData(
    client,
    { method: 'PATCH', path: '/v1/user-phrases/{id}/selection', pathValues: { id }, body: { selectedIndex } },
    USER_PHRASE,
  );
}

export async function deletePhrase(client: ApiClient, id: string): Promise<string> {
  const path = '/v1/user-phrases/{id}';
  await confirmDelete(() => requestDone(client, { method: 'DELETE', path, pathValues: { id } }), client, path, { id }, undefined);
  return id;
}

/** Saved and deleted phrases change the book and the review queue. */
function useBookAndQueueRefresh() {
  const queryClient = useQueryClient();
  return () =>
    Promise.all([
      queryClient.invalidateQueries({ queryKey: PHRASEBOOK_QUERY_KEY }),
      queryClient.invalidateQueries({ queryKey: PRACTICE_QUEUE_QUERY_KEY }),
    ]);
}

export function useSavePhraseMutation(client: ApiClient) {
  const refresh = useBookAndQueueRefresh();
  const keys = useIntentKeys();
  return useMutation({
    mutationFn: async (body: SavePhraseBody) => {
      const intent = JSON.stringify(body);
      try {
        const saved = await savePhrase(client, body, keys.keyFor(intent));
        keys.settle(intent);
        return saved;
      } catch (error) {
        keys.settleUnlessUnknown(intent, error);
        throw error;
      }
    },
    onSuccess: refresh,
  });
}

export function useDeletePhraseMutation(client: ApiClient) {
  const refresh = useBookAndQueueRefresh();
  return useMutation({ mutationFn: (id: string) => deletePhrase(client, id), onSuccess: refresh });
}

export function useUpdatePhraseSelectionMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: ({ id, selectedIndex }: { id: string; selectedIndex: number }) =>
      updatePhraseSelection(client, id, selectedIndex),
    // The phrase and the lists it shows in, wherever the choice may have landed.
    onError: refreshWhenOutcomeUnknown(() => queryClient.invalidateQueries({ queryKey: PHRASEBOOK_QUERY_KEY })),
    onSuccess: async (phrase) => {
      // Show the new choice at once, before the lists come back.
      queryClient.setQueryData(phraseKeys.detail(phrase.id), phrase);
      await queryClient.invalidateQueries({
        queryKey: PHRASEBOOK_QUERY_KEY,
        predicate: (query) => !(query.queryKey[1] === 'detail' && query.queryKey[2] === phrase.id),
      });
    },
  });
}
