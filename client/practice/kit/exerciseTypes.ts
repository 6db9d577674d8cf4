import { ExerciseType } from '@/api/core';
import type { Accent, Theme } from '@/design';
import type { TFunction } from 'i18next';
import { ownEntry } from '@/services';

export const PHRASE_TYPES: ReadonlySet<string> = new Set([
  ExerciseType.PhraseRecognition,
  ExerciseType.PhraseOrder,
  ExerciseType.PhraseVanishingCue,
  ExerciseType.PhraseProduction,
  ExerciseType.PhraseSlotSwap,
]);

/** Every type the runner can draw: all but the crossword. */
export const SUPPORTED_ITEM_TYPES: ReadonlySet<string> = new Set(
  Object.values(ExerciseType).filter((type) => type !== ExerciseType.Puzzle),
);

const ACCENT_INDEX: Readonly<Record<string, number>> = {
  Flashcard: 1,
  MultipleChoice: 0,
  Matching: 2,
  Cloze: 4,
  SynonymOppositeMatch: 5,
  Puzzle: 3,
  Hangman: 2,
  LetterGrid: 3,
  Collocation: 0,
  WordFamily: 4,
  Register: 5,
  OddOneOut: 0,
  ParaphrasePick: 0,
  SentenceBuilder: 4,
  PhraseRecognition: 4,
  PhraseOrder: 4,
  PhraseVanishingCue: 4,
  PhraseProduction: 4,
  PhraseSlotSwap: 4,
};

const TITLED_WORD_TYPES: ReadonlySet<string> = new Set([
  ExerciseType.Flashcard,
  ExerciseType.MultipleChoice,
  ExerciseType.Matching,
  ExerciseType.Cloze,
  ExerciseType.SynonymOppositeMatch,
  ExerciseType.Puzzle,
  ExerciseType.Hangman,
  ExerciseType.LetterGrid,
  ExerciseType.Collocation,
  ExerciseType.WordFamily,
  ExerciseType.Register,
]);

const LABELLED_WORD_TYPES: ReadonlySet<string> = new Set([
  ...TITLED_WORD_TYPES,
  ExerciseType.OddOneOut,
  ExerciseType.ParaphrasePick,
  ExerciseType.SentenceBuilder,
]);

const PHRASE_TEXT_KEY: Readonly<Record<string, string>> = {
  PhraseRecognition: 'practice.recognition',
  PhraseOrder: 'practice.order',
  PhraseVanishingCue: 'practice.vanishingCue',
  PhraseProduction: 'practice.production',
  PhraseSlotSwap: 'practice.slotSwap',
};

/** A translator bound to nothing: keys carry their namespace ("practices:…"). */
export type KitTranslate = TFunction;

export function getExerciseTypeTitle(type: string | null | undefined, t: KitTranslate): string {
  if (type === null || type === undefined) return t('practices:type.title.mixed');
  const phrase = ownEntry(PHRASE_TEXT_KEY, type);
  if (phrase) return t(`phrasebook:${phrase}`);
  if (TITLED_WORD_TYPES.has(type)) return t(`practices:type.title.${type}`);
  return t('practices:type.title.fallback');
}

export function getExerciseTypeLabel(type: string, t: KitTranslate): string {
  const phrase = ownEntry(PHRASE_TEXT_KEY, type);
  if (phrase) return t(`phrasebook:${phrase}`);
  if (LABELLED_WORD_TYPES.has(type)) return t(`practices:type.label.${type}`);
  return t('practices:type.label.mixed');
}

export function getExerciseTypeAccent(type: string | null | undefined, theme: Theme): Accent {
  const index = type ? ownEntry(ACCENT_INDEX, type) : undefined;
  if (index === undefined) return { fill: theme.colors.inkMuted, ink: theme.colors.background };
  return theme.accentAt(index);
}
