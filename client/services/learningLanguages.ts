import { apiClient, type ApiClient } from '../api/core';
import { usePreferences } from '../api/account';

export interface LearningLanguages {
  nativeLanguage: string;
  targetLanguage: string;
}

/** The learner's two languages; English while the preferences are not loaded. */
export function useLearningLanguages(client: ApiClient = apiClient): LearningLanguages {
  const { data } = usePreferences(client);
  return {
    nativeLanguage: data?.nativeLanguage || 'en',
    targetLanguage: data?.targetLanguage || 'en',
  };
}
