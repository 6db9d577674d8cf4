import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';
import { vocabularyKeys } from './keys';
import { MOTIVATIONS } from './schemas';
import type { Motivation } from './types';

/** The dashboard's lines change rarely. */
const HOUR_MS = 3_600_000;

export function fetchMotivations(client: ApiClient, locale?: string, signal?: AbortSignal): Promise<Motivation[]> {
  return requestData(client, { method: 'GET', path: '/v1/motivations', query: { locale }, signal }, MOTIVATIONS);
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
