// What the practice answers must hold before a screen reads them.
import * as v from 'valibot';
import { ExerciseSessionStatus, known, maybe, optionalList, orDefault, orNull, type AnswerSchema } from '../core';
import type {
  AttemptResult,
  Challenge,
  ChallengeByToken,
  CorrectAnswer,
  ExerciseItem,
  ExerciseSession,
  PracticeQueue,
  PracticeSessionRow,
  PracticeWordsPage,
  SentChallenges,
  SessionCompletion,
  SessionResult,
  SubmittedAnswer,
} from './types';
import type { WordLog } from './wordLogs';

const text = v.string();
const count = v.number();
const bool = v.boolean();
// A session in a status this version does not know is left out of its list; the one session
// asked for by id is still read, and its screen says that it cannot open it.
const status = known(Object.values(ExerciseSessionStatus));

export const PRACTICE_QUEUE: AnswerSchema<PracticeQueue> = v.looseObject({
  dueWordCount: count,
  items: optionalList(v.unknown()),
  nextDueAt: orNull(text),
  reviewedToday: count,
});

export const PRACTICE_WORDS: AnswerSchema<PracticeWordsPage> = v.looseObject({
  words: optionalList(
    v.looseObject({ vocabularyId: text, lemma: text, partOfSpeech: maybe(text), leitnerBox: count, dueAt: text }),
  ),
  total: count,
});

export const PRACTICE_WORD_IDS = v.pipe(
  maybe(v.looseObject({ vocabularyIds: optionalList(text) })),
  v.transform((answer) => answer?.vocabularyIds ?? []),
);

/** The form of a word's review history; a phrase's history adds each review's stability. */
export const REVIEW = v.looseObject({ reviewedAt: text, leitnerBox: count, isCorrect: bool, stability: maybe(count) });

export const WORD_LOG: AnswerSchema<WordLog> = v.looseObject({
  currentBox: count,
  missCount: count,
  nextDueAt: orNull(text),
  reviews: optionalList(REVIEW),
});

/** The prompt's fields depend on the exercise type; the views read each one defensively. */
const ITEM: AnswerSchema<ExerciseItem> = v.looseObject({
  id: text,
  position: count,
  type: text,
  prompt: maybe(v.record(text, v.unknown())),
  answerKey: maybe(v.looseObject({ correctAnswer: maybe(text) })),
});

export const EXERCISE_SESSION: AnswerSchema<ExerciseSession> = v.looseObject({
  id: text,
  status: text,
  items: optionalList(ITEM),
  totalScore: maybe(count),
});

export const PRACTICE_SESSION_ROW: AnswerSchema<PracticeSessionRow> = v.looseObject({
  id: text,
  status,
  itemCount: count,
  createdAt: text,
  words: optionalList(text),
  hasChallenge: orDefault(bool, false),
  totalScore: maybe(count),
});

const SUBMITTED_ANSWER: AnswerSchema<SubmittedAnswer> = v.looseObject({
  answer: maybe(text),
  selectedOptionId: maybe(text),
  pairs: maybe(v.array(v.looseObject({ vocabularyId: text, submittedValue: text }))),
});

/** `correctAnswer` is the text of a typed answer; its form varies with the exercise. */
const CORRECT_ANSWER: AnswerSchema<CorrectAnswer> = v.looseObject({
  correctAnswer: v.nullish(v.unknown()),
  correctOptionId: maybe(text),
  pairs: maybe(v.array(v.looseObject({ vocabularyId: text, correctValue: text }))),
});

export const ATTEMPT_RESULT: AnswerSchema<AttemptResult> = v.looseObject({
  isCorrect: bool,
  correctAnswer: v.nullish(CORRECT_ANSWER, () => ({})),
});

export const SESSION_COMPLETION: AnswerSchema<SessionCompletion> = v.looseObject({
  sessionId: text,
  score: count,
  completionTimeMs: count,
  countsTowardLeaderboard: bool,
  streakCredited: bool,
  currentStreak: count,
});

export const SESSION_RESULT: AnswerSchema<SessionResult> = v.nullish(
  v.looseObject({
    attempts: optionalList(
      v.looseObject({
        exerciseItemId: text,
        isCorrect: bool,
        submittedAnswer: orNull(SUBMITTED_ANSWER),
        correctAnswer: orNull(CORRECT_ANSWER),
      }),
    ),
  }),
  () => ({}),
);

export const CHALLENGE: AnswerSchema<Challenge> = v.looseObject({
  token: text,
  sourceExerciseSessionId: text,
  createdAt: text,
  itemCount: count,
  isExpired: bool,
  yourScore: orNull(count),
  opponents: optionalList(v.looseObject({ displayName: text, score: orNull(count) })),
});

export const SENT_CHALLENGES: AnswerSchema<SentChallenges> = v.nullish(
  v.looseObject({ challenges: optionalList(CHALLENGE), total: orDefault(count, 0) }),
  () => ({}),
);

export const CHALLENGE_BY_TOKEN: AnswerSchema<ChallengeByToken> = v.nullish(
  v.looseObject({
    leaderboard: optionalList(v.looseObject({ displayName: text, score: count, isCreator: bool, completedAt: orNull(text) })),
  }),
  () => ({}),
);

export const CREATED_CHALLENGE = v.pipe(
  v.looseObject({ token: text }),
  v.transform((answer) => answer.token),
);
