import { describe, expect, it } from 'vitest';
import { VOCABULARY_EMPTY_TOUR_STEPS, VOCABULARY_TOUR_STEPS } from '@/components';
import { vocabularyTourSteps } from './tourSteps';
import type { ListState } from './VocabularyWordList';

describe('the collection tour steps', () => {
  it.each([
    ['while the first page loads: none', 'loading', 0, false, []],
    ['an empty collection: how the first word gets in', 'ready', 0, false, VOCABULARY_EMPTY_TOUR_STEPS],
    ['a filter or search that matches nothing: the full tour', 'ready', 0, true, VOCABULARY_TOUR_STEPS],
    ['words in the list: the full tour', 'ready', 12, false, VOCABULARY_TOUR_STEPS],
    ['a failed load is no empty collection: the full tour', 'error', 0, false, VOCABULARY_TOUR_STEPS],
  ] as const)('%s', (_name, state, rows, filterActive, expected) => {
    expect(vocabularyTourSteps(state as ListState, rows, filterActive)).toEqual(expected);
  });
});
