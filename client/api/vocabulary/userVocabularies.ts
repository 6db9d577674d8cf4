import { infiniteQueryOptions, queryOptions, useInfiniteQuery, useQuery } from '@tanstack/react-query';
import {
  FIRST_PAGE,
  nextPageParam,
  PAGE_SIZE,
  requestData,
  requestPage,
  type ApiClient,
  type QueryValues,
} from '../core';
import { useShallow } from 'zustand/react/shallow';
import { useProfilePages, useProfileRead } from '../account';
import { useVocabularyFilterStore, type VocabularyFilters } from '../../stores';
import { dateRangeQuery } from './dateRange';
import { vocabularyKeys, type ProfileKey } from './keys';
import { USER_VOCABULARY } from './schemas';
import type { UserVocabulary, UserVocabularyPage } from './types';

/** The list's query values: each filter only when it is set, then the page. */
export function userVocabularyListQuery(
  filters: VocabularyFilters,
  page: number,
  now: Date = new Date(),
): QueryValues {
  return {
    ...(filters.cefrLevels.length > 0 ? { cefrLevel: filters.cefrLevels } : {}),
    ...(filters.contextTags.length > 0 ? { context: filters.contextTags } : {}),
    ...dateRangeQuery(filters.dateRange, now),
    ...(filters.source?.platform ? { sourcePlatform: filters.source.platform } : {}),
    ...(filters.source?.title ? { sourceTitle: filters.source.title } : {}),
    ...(filters.memory ? { vocabularyId: filters.memory.vocabularyIds } : {}),
    page,
    limit: PAGE_SIZE,
  };
}

export function fetchUserVocabularyPage(
  client: ApiClient,
  filters: VocabularyFilters,
  page: number,
  signal?: AbortSignal,
): Promise<UserVocabularyPage> {
  return requestPage(
    client,
    { method: 'GET', path: '/v1/user-vocabularies', query: userVocabularyListQuery(filters, page), signal },
    USER_VOCABULARY,
  );
}

export function fetchUserVocabulary(client: ApiClient, id: string, signal?: AbortSignal): Promise<UserVocabulary> {
  return requestData(
    client,
    { method: 'GET', path: '/v1/user-vocabularies/{id}', pathValues: { id }, signal },
    USER_VOCABULARY,
  );
}

export async function fetchUserVocabularyByVocabularyId(
  client: ApiClient,
  vocabularyId: string,
  signal?: AbortSignal,
): Promise<UserVocabulary | null> {
  const page = await requestPage(
    client,
    { method: 'GET', path: '/v1/user-vocabularies', query: { vocabularyId, limit: 1 }, signal },
    USER_VOCABULARY,
  );
  return page.data[0] ?? null;
}

export const userVocabularyListQueryOptions = (client: ApiClient, profile: ProfileKey, filters: VocabularyFilters) =>
  infiniteQueryOptions({
    queryKey: vocabularyKeys.list(profile, filters),
    queryFn: ({ pageParam, signal }) => fetchUserVocabularyPage(client, filters, pageParam, signal),
    initialPageParam: FIRST_PAGE,
    getNextPageParam: nextPageParam,
  });

export const userVocabularyQueryOptions = (client: ApiClient, profile: ProfileKey, id: string | null | undefined) =>
  queryOptions({
    queryKey: vocabularyKeys.entry(profile, id ?? ''),
    queryFn: ({ signal }) => fetchUserVocabulary(client, id ?? '', signal),
    enabled: Boolean(id),
  });

export const userVocabularyByVocabularyIdQueryOptions = (
  client: ApiClient,
  profile: ProfileKey,
  vocabularyId: string | null | undefined,
) =>
  queryOptions({
    queryKey: vocabularyKeys.byVocabularyId(profile, vocabularyId ?? ''),
    queryFn: ({ signal }) => fetchUserVocabularyByVocabularyId(client, vocabularyId ?? '', signal),
    enabled: Boolean(vocabularyId),
  });

/** The learner's words under the vocabulary tab's filters, page by page. */
export function useUserVocabularyList(client: ApiClient) {
  const filters = useVocabularyFilterStore(
    useShallow(({ cefrLevels, contextTags, dateRange, source, memory }): VocabularyFilters => ({
      cefrLevels,
      contextTags,
      dateRange,
      source,
      memory,
    })),
  );
  return useInfiniteQuery(useProfilePages(client, (profile) => userVocabularyListQueryOptions(client, profile, filters)));
}

export function useUserVocabulary(client: ApiClient, id: string | null | undefined) {
  return useQuery(useProfileRead(client, (profile) => userVocabularyQueryOptions(client, profile, id)));
}

export function useUserVocabularyByVocabularyId(client: ApiClient, vocabularyId: string | null | undefined) {
  return useQuery(useProfileRead(client, (profile) => userVocabularyByVocabularyIdQueryOptions(client, profile, vocabularyId)));
}
