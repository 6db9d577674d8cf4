import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';
import { useProfileRead } from '../account';
import { phraseKeys, type ProfileKey } from './keys';
import { PHRASE_LOG } from './schemas';
import type { PhraseLog } from './types';

export function fetchPhraseLog(client: ApiClient, id: string, signal?: AbortSignal): Promise<PhraseLog> {
  return requestData(client, { method: 'GET', path: '/v1/practice/phrases/{id}/log', pathValues: { id }, signal }, PHRASE_LOG);
}

export const phraseLogQueryOptions = (client: ApiClient, profile: ProfileKey, id: string | null | undefined) =>
  queryOptions({
    queryKey: phraseKeys.log(profile, id ?? ''),
    queryFn: ({ signal }) => fetchPhraseLog(client, id ?? '', signal),
    enabled: Boolean(id),
  });

export function usePhraseLog(client: ApiClient, id: string | null | undefined) {
  return useQuery(useProfileRead(client, (profile) => phraseLogQueryOptions(client, profile, id)));
}
