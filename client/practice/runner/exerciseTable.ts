import type { ComponentType } from 'react';
import type { ExerciseItem } from '@/api/practice';
import { choiceOptions, listField, promptOf, textField, type ExerciseViewProps } from '../kit';
import { ChoiceExerciseView } from '../views/ChoiceExerciseView';
import { ClozeExerciseView } from '../views/ClozeExerciseView';
import { FlashcardExerciseView } from '../views/FlashcardExerciseView';
import { HangmanExerciseView } from '../views/HangmanExerciseView';
import { LetterGridExerciseView } from '../views/LetterGridExerciseView';
import { MatchingExerciseView } from '../views/MatchingExerciseView';
import { PhraseDrillExerciseView } from '../views/PhraseDrillExerciseView';
import { SentenceBuilderExerciseView } from '../views/SentenceBuilderExerciseView';
import { SynonymMatchExerciseView } from '../views/SynonymMatchExerciseView';
import { ownEntry } from '@/services';

type Requirement = 'none' | 'options' | 'sentence' | 'pairs' | 'chunks' | 'text';

export interface ExerciseEntry {
  view: ComponentType<ExerciseViewProps & { itemLanguage?: string }>;
  requires: Requirement;
  giveUp: boolean;
  check: boolean;
  hint: boolean;
}

const entry = (
  view: ExerciseEntry['view'],
  requires: Requirement,
  flags: Partial<Pick<ExerciseEntry, 'giveUp' | 'check' | 'hint'>> = {},
): ExerciseEntry => ({ view, requires, giveUp: false, check: false, hint: false, ...flags });

// Phrase items ask more of their prompts than the service promises: an item without the
// options or chunks its view needs falls back to the unsupported card instead of a dead end.
export const EXERCISE_TABLE: Readonly<Record<string, ExerciseEntry>> = {
  Flashcard: entry(FlashcardExerciseView, 'none', { giveUp: true, check: true }),
  MultipleChoice: entry(ChoiceExerciseView, 'options'),
  Matching: entry(MatchingExerciseView, 'pairs'),
  Cloze: entry(ClozeExerciseView, 'sentence', { giveUp: true, check: true }),
  SynonymOppositeMatch: entry(SynonymMatchExerciseView, 'pairs'),
  Hangman: entry(HangmanExerciseView, 'text', { giveUp: true, hint: true }),
  LetterGrid: entry(LetterGridExerciseView, 'text', { giveUp: true }),
  Collocation: entry(ChoiceExerciseView, 'options'),
  WordFamily: entry(ClozeExerciseView, 'sentence', { giveUp: true, check: true }),
  Register: entry(ChoiceExerciseView, 'options'),
  OddOneOut: entry(ChoiceExerciseView, 'options'),
  ParaphrasePick: entry(ChoiceExerciseView, 'options'),
  SentenceBuilder: entry(SentenceBuilderExerciseView, 'chunks', { check: true }),
  PhraseRecognition: entry(ChoiceExerciseView, 'options'),
  PhraseOrder: entry(SentenceBuilderExerciseView, 'chunks', { check: true }),
  PhraseVanishingCue: entry(PhraseDrillExerciseView, 'none', { check: true }),
  PhraseProduction: entry(PhraseDrillExerciseView, 'none', { check: true }),
  PhraseSlotSwap: entry(PhraseDrillExerciseView, 'none', { check: true }),
};

function meetsRequirement(item: ExerciseItem, requirement: Requirement): boolean {
  const prompt = promptOf(item);
  switch (requirement) {
    case 'none':
      return true;
    case 'options': {
      const options = choiceOptions(prompt);
      return options !== null && options.length > 0;
    }
    case 'sentence':
      return (textField(prompt, 'sentence') ?? '') !== '';
    case 'pairs':
      return listField(prompt, 'pairs').length > 0 && (item.type !== 'SynonymOppositeMatch' || hasPairOptions(item));
    case 'chunks':
      return listField(prompt, 'chunks').length > 0;
    case 'text':
      return ['definition', 'sentence', 'question'].some((name) => textField(prompt, name) !== undefined);
  }
}

/** Every synonym pair offers at least one choice, or the learner could never finish the item. */
function hasPairOptions(item: ExerciseItem): boolean {
  return listField(promptOf(item), 'pairs').every((pair) => {
    const options = (pair as Record<string, unknown> | null)?.options;
    return Array.isArray(options) && options.some((option) => typeof option === 'string');
  });
}

/** The table entry that draws the item, or null for the unsupported card. */
export function exerciseEntryFor(item: ExerciseItem): ExerciseEntry | null {
  const found = ownEntry(EXERCISE_TABLE, item.type);
  if (!found || !meetsRequirement(item, found.requires)) return null;
  return found;
}

/** Hints only for a Hangman item that carries its answer. */
export function hintAvailableFor(item: ExerciseItem, found: ExerciseEntry | null): boolean {
  return !!found?.hint && (item.answerKey?.correctAnswer ?? '') !== '';
}
