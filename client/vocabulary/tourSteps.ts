import { VOCABULARY_EMPTY_TOUR_STEPS, VOCABULARY_TOUR_STEPS, type TourStep } from '@/components';
import type { ListState } from './VocabularyWordList';

/**
 * The words tour explains the list; an empty collection explains how the first word gets in instead.
 * Nothing is explained while the first page loads, so the tour never starts on the wrong story.
 */
export function vocabularyTourSteps(state: ListState, rowCount: number, filterActive: boolean): readonly TourStep[] {
  if (state === 'loading') return [];
  return state === 'ready' && rowCount === 0 && !filterActive ? VOCABULARY_EMPTY_TOUR_STEPS : VOCABULARY_TOUR_STEPS;
}
