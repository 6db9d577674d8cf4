import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';
import { useActiveProfileId } from '../account';
import { vocabularyKeys, type ProfileKey } from './keys';
import { EXERCISE_STATS, VOCABULARY_STATS } from './schemas';
import type { ExerciseStats, VocabularyStats } from './types';

export function fetchVocabularyStats(client: ApiClient, signal?: AbortSignal): Promise<VocabularyStats> {
  return requestData(client, { method: 'GET', path: '/v1/user-vocabularies/stats', signal }, VOCABULARY_STATS);
}

export function fetchExerciseStats(client: ApiClient, signal?: AbortSignal): Promise<ExerciseStats> {
  return requestData(client, { method: 'GET', path: '/v1/exercises/stats', signal }, EXERCISE_STATS);
}

export const vocabularyStatsQueryOptions = (client: ApiClient, profile: ProfileKey) =>
  queryOptions({
    queryKey: vocabularyKeys.stats(profile),
    queryFn: ({ signal }) => fetchVocabularyStats(client, signal),
  });

export const exerciseStatsQueryOptions = (client: ApiClient, profile: ProfileKey) =>
  queryOptions({
    queryKey: vocabularyKeys.exerciseStats(profile),
    queryFn: ({ signal }) => fetchExerciseStats(client, signal),
  });

export function useVocabularyStats(client: ApiClient) {
  const profile = useActiveProfileId(client) ?? null;
  return useQuery(vocabularyStatsQueryOptions(client, profile));
}

export function useExerciseStats(client: ApiClient) {
  const profile = useActiveProfileId(client) ?? null;
  return useQuery(exerciseStatsQueryOptions(client, profile));
}
