import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestData, type ApiClient } from '../core';
import { useProfileRead } from '../account';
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
  return useQuery(useProfileRead(client, (profile) => vocabularyStatsQueryOptions(client, profile)));
}

export function useExerciseStats(client: ApiClient) {
  return useQuery(useProfileRead(client, (profile) => exerciseStatsQueryOptions(client, profile)));
}
