import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';
import { vocabularyKeys } from './keys';
import type { Motivation } from './types';

/** The dashboard's lines change rarely. */
const HOUR_MS = 3_600_000;

export async function fetchMotivations(client: ApiClient, locale?: string, signal?: AbortSignal): Promise<Motivation[]> {
  const motivations = await requestData<Motivation[] | undefined>(client, {
    method: 'GET',
    path: '/v1/motivations',
    query: { locale },
    signal,
  });
  return motivations ?? [];
}

export const motivationsQueryOptions = (client: ApiClient, locale?: string) =>
  queryOptions({
    queryKey: vocabularyKeys.motivations(locale),
    queryFn: ({ signal }) => fetchMotivations(client, locale, signal),
    staleTime: HOUR_MS,
  });

export function useMotivations(client: ApiClient, locale?: string) {
  return useQuery(motivationsQueryOptions(client, locale));
}
