// What the word-bank answers must hold before a screen reads them.
import * as v from 'valibot';
import { entries, list, maybe, optionalList, orNull, texts, type AnswerSchema } from '../core';
import type {
  ExerciseStats,
  Motivation,
  UserVocabulary,
  Vocabulary,
  VocabularyContext,
  VocabularyStats,
} from './types';

const text = v.string();
const count = v.number();

/** Every field of an analysis may be absent. */
export const VOCABULARY = v.looseObject({
  language: maybe(text),
  lemma: maybe(text),
  partOfSpeech: maybe(text),
  cefrLevel: maybe(text),
  ipa: maybe(text),
  stress: maybe(text),
  gender: maybe(text),
  articleForm: maybe(text),
  pluralForm: maybe(text),
  pluralArticleForm: maybe(text),
  definition: maybe(text),
  context: maybe(text),
  sourceText: maybe(text),
  formal: maybe(v.boolean()),
  informal: maybe(v.boolean()),
  synonyms: maybe(v.array(text)),
  opposites: maybe(v.array(text)),
  examples: maybe(v.array(text)),
  translations: maybe(entries(v.looseObject({ translation: maybe(text), definition: maybe(text) }))),
  // Handed back unchanged when the word is saved.
  pronunciations: v.nullish(v.unknown()),
});

/** A finished look-up names the word it analysed: an answer without it is no result to show or save. */
export const LEXICON_ANALYSIS: AnswerSchema<Vocabulary> = v.looseObject({
  ...VOCABULARY.entries,
  lemma: v.pipe(text, v.nonEmpty()),
});

export const USER_VOCABULARY: AnswerSchema<UserVocabulary> = v.looseObject({
  id: text,
  vocabularyId: text,
  createdAt: text,
  sourceUrl: maybe(text),
  sourceHost: maybe(text),
  sourcePlatform: maybe(text),
  sourceTitle: maybe(text),
  vocabulary: VOCABULARY,
});

/** How many entries the bulk delete removed; absent reads as 0. */
export const DELETED_COUNT = v.pipe(
  maybe(v.looseObject({ deleted: maybe(count) })),
  v.transform((answer) => answer?.deleted ?? 0),
);

const distribution = <K extends string>(key: K) =>
  optionalList(v.looseObject({ [key]: text, count } as { [P in K]: typeof text } & { count: typeof count }));

export const VOCABULARY_STATS: AnswerSchema<VocabularyStats> = v.looseObject({
  totalWords: count,
  addedThisWeek: count,
  addedThisMonth: count,
  avgPerDay: count,
  vocabularyLevel: maybe(text),
  learnerTitle: maybe(v.looseObject({ code: text, cefrLevel: text })),
  cefrDistribution: distribution('level'),
  contextDistribution: distribution('context'),
  sourceDistribution: distribution('platform'),
});

const tally = v.looseObject({ correct: count, total: count });

export const EXERCISE_STATS: AnswerSchema<ExerciseStats> = v.looseObject({
  overallAccuracy: count,
  currentStreak: count,
  rescuedCount: count,
  quickPracticeWordCount: count,
  nextDueAt: orNull(text),
  activeDaysThisWeek: optionalList(count),
  weeklyProgress: optionalList(count),
  memoryBands: v.looseObject({ learning: count, settling: count, settled: count }),
  accuracyByType: optionalList(v.looseObject({ type: text, correct: count, total: count })),
  accuracyTrend: optionalList(tally),
});

export const VOCABULARY_CONTEXTS: AnswerSchema<VocabularyContext[]> = list(
  v.looseObject({ code: text, labels: v.nullish(texts, () => ({})) }),
);

export const MOTIVATIONS: AnswerSchema<Motivation[]> = list(v.looseObject({ text }));
