import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { apiClient, refreshWhenOutcomeUnknown, requestData, type ApiClient } from '../core';
import { LEARNING_PROFILES_QUERY_KEY, PREFERENCES_QUERY_KEY } from './keys';
import { patchPreferences } from './preferences';
import { LEARNING_PROFILES } from './schemas';
import type { LearningProfile } from './types';

export function fetchLearningProfiles(client: ApiClient, signal?: AbortSignal): Promise<LearningProfile[]> {
  return requestData(client, { method: 'GET', path: '/v1/preferences/profiles', signal }, LEARNING_PROFILES);
}

export const learningProfilesQueryOptions = (client: ApiClient) =>
  queryOptions({
    queryKey: LEARNING_PROFILES_QUERY_KEY,
    queryFn: ({ signal }) => fetchLearningProfiles(client, signal),
  });

export function useLearningProfiles(client: ApiClient = apiClient) {
  return useQuery(learningProfilesQueryOptions(client));
}

/** The default profile, else the first one; nothing while the list is not loaded or empty. */
export function selectActiveProfile(profiles: readonly LearningProfile[] | undefined): LearningProfile | undefined {
  if (!profiles) return undefined;
  return profiles.find((profile) => profile.isDefault) ?? profiles[0];
}

export function useActiveProfileId(client: ApiClient = apiClient): string | undefined {
  const { data } = useLearningProfiles(client);
  return selectActiveProfile(data)?.id;
}

/** Marks the profile of `targetLanguage` as the default in a cached list; undefined when none matches. */
export function markDefaultProfile(
  profiles: readonly LearningProfile[] | undefined,
  targetLanguage: string,
): LearningProfile[] | undefined {
  if (!profiles?.some((profile) => profile.targetLanguage === targetLanguage)) return undefined;
  return profiles.map((profile) => ({ ...profile, isDefault: profile.targetLanguage === targetLanguage }));
}

export function useSwitchLearningProfileMutation(client: ApiClient = apiClient) {
  const queryClient = useQueryClient();
  const refetch = () =>
    Promise.all([
      queryClient.invalidateQueries({ queryKey: LEARNING_PROFILES_QUERY_KEY }),
      queryClient.invalidateQueries({ queryKey: PREFERENCES_QUERY_KEY }),
    ]);
  return useMutation({
    mutationFn: async (targetLanguage: string) => {
      await patchPreferences(client, { targetLanguage });
    },
    onSuccess: async (_answer, targetLanguage) => {
      // Switch at once when the profile is cached; the refetch settles it either way.
      const switched = markDefaultProfile(
        queryClient.getQueryData<LearningProfile[]>(LEARNING_PROFILES_QUERY_KEY),
        targetLanguage,
      );
      if (switched) queryClient.setQueryData(LEARNING_PROFILES_QUERY_KEY, switched);
      await refetch();
    },
    onError: refreshWhenOutcomeUnknown(refetch),
  });
}
