import type { VocabularyFilters } from '../../stores';

/** Profile-dependent keys carry the active learning profile's id second ("none" has no profile yet). */
export type ProfileKey = string | null;

export const USER_VOCABULARIES_QUERY_KEY = ['user-vocabularies'] as const;
export const VOCABULARY_STATS_QUERY_KEY = ['vocabulary-stats'] as const;
export const EXERCISE_STATS_QUERY_KEY = ['exercise-stats'] as const;
export const VOCABULARY_CONTEXTS_QUERY_KEY = ['vocabulary-contexts'] as const;
export const MOTIVATIONS_QUERY_KEY = ['motivations'] as const;

export const vocabularyKeys = {
  list: (profile: ProfileKey, filters: VocabularyFilters) =>
    [...USER_VOCABULARIES_QUERY_KEY, profile, filters] as const,
  entry: (profile: ProfileKey, id: string) => [...USER_VOCABULARIES_QUERY_KEY, profile, id] as const,
  byVocabularyId: (profile: ProfileKey, vocabularyId: string) =>
    [...USER_VOCABULARIES_QUERY_KEY, profile, 'by-vocabulary', vocabularyId] as const,
  today: (profile: ProfileKey) => [...USER_VOCABULARIES_QUERY_KEY, profile, 'today'] as const,
  stats: (profile: ProfileKey) => [...VOCABULARY_STATS_QUERY_KEY, profile] as const,
  exerciseStats: (profile: ProfileKey) => [...EXERCISE_STATS_QUERY_KEY, profile] as const,
  motivations: (locale: string | undefined) => [...MOTIVATIONS_QUERY_KEY, locale ?? 'en'] as const,
};
