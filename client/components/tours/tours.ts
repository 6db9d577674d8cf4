/** The guided tours: the code the service records, and the step keys in order. */

/** A target key, or a target whose texts come from another key. */
export type TourStep = string | { key: string; copy: string };

export type TourName = 'home' | 'vocabulary' | 'practices' | 'statistics' | 'profile';

export const TAB_STEP_KEYS = ['menuStatistics', 'menuVocabulary', 'menuHome', 'menuPractices', 'menuProfile'] as const;

export const HOME_TOUR_CODE = 'home-v4';
export const HOME_TOUR_STEPS: readonly TourStep[] = [...TAB_STEP_KEYS, 'overview', 'capture', 'stats', 'context', 'levels'];

export const VOCABULARY_TOUR_CODE = 'vocabulary-v4';
export const VOCABULARY_TOUR_STEPS: readonly TourStep[] = ['adding', 'filters', 'swipe', 'stack'];
/** Same code as the full tour: finishing it means the full tour never comes later. */
export const VOCABULARY_EMPTY_TOUR_STEPS: readonly TourStep[] = ['howTo'];

export const VOCABULARY_DETAIL_TOUR_CODE = 'vocabulary-detail-v1';
export const VOCABULARY_DETAIL_TOUR_STEPS: readonly TourStep[] = ['stack'];

export const PRACTICES_TOUR_CODE = 'practices-v4';
export const PRACTICES_TOUR_STEPS: readonly TourStep[] = ['quick'];

export const STATISTICS_TOUR_CODE = 'statistics-v1';
export const STATISTICS_TOUR_STEPS: readonly TourStep[] = ['rates'];

export const PROFILE_TOUR_CODE = 'profile-v2';
export const PROFILE_TOUR_STEPS: readonly TourStep[] = ['profile', 'account', 'learning', 'notification', 'theme', 'lookup'];

export function stepKeyOf(step: TourStep): string {
  return typeof step === 'string' ? step : step.key;
}

export function stepCopyOf(step: TourStep): string {
  return typeof step === 'string' ? step : step.copy;
}
