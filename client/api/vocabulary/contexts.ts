import { queryOptions, useQuery } from '@tanstack/react-query';
import { useCallback, useMemo } from 'react';
import { labelIn, requestData, type ApiClient } from '../core';
import { usePreferences } from '../account';
import { VOCABULARY_CONTEXTS_QUERY_KEY } from './keys';
import { VOCABULARY_CONTEXTS } from './schemas';
import type { VocabularyContext } from './types';

/** Context labels change rarely. */
const HOUR_MS = 3_600_000;

export function fetchVocabularyContexts(client: ApiClient, signal?: AbortSignal): Promise<VocabularyContext[]> {
  return requestData(client, { method: 'GET', path: '/v1/vocabulary-contexts', signal }, VOCABULARY_CONTEXTS);
}

export const vocabularyContextsQueryOptions = (client: ApiClient) =>
  queryOptions({
    queryKey: VOCABULARY_CONTEXTS_QUERY_KEY,
    queryFn: ({ signal }) => fetchVocabularyContexts(client, signal),
    staleTime: HOUR_MS,
    gcTime: HOUR_MS,
  });

export function useVocabularyContexts(client: ApiClient) {
  return useQuery(vocabularyContextsQueryOptions(client));
}

/** The label of a context tag in a language, else in English, else the tag itself. */
export function resolveVocabularyContextLabel(
  contextsByCode: ReadonlyMap<string, VocabularyContext>,
  tag: string | null | undefined,
  language: string,
): string {
  if (!tag) return '';
  const context = contextsByCode.get(tag.trim().toLowerCase());
  if (!context) return tag;
  return labelIn(context.labels, language) ?? tag;
}

/** A labelling function for context tags, in the learner's target language unless told otherwise. */
export function useVocabularyContextLabel(client: ApiClient): (tag: string | null | undefined, language?: string) => string {
  const { data: contexts } = useVocabularyContexts(client);
  const { data: preferences } = usePreferences(client);
  const targetLanguage = preferences?.targetLanguage ?? 'en';
  const byCode = useMemo(() => new Map((contexts ?? []).map((context) => [context.code, context])), [contexts]);
  return useCallback(
    (tag, language) => resolveVocabularyContextLabel(byCode, tag, language ?? targetLanguage),
    [byCode, targetLanguage],
  );
}
