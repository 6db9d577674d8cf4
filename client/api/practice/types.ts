import type { ExerciseSessionStatus, ExerciseType } from '../core';

export interface PracticeQueue {
  dueWordCount: number;
  items: unknown[];
  nextDueAt: string | null;
  reviewedToday: number;
}

export type PracticeWordGroup = 'learning' | 'settling' | 'settled' | 'now' | 'thisWeek' | 'later' | 'rescued';

export interface PracticeWord {
  vocabularyId: string;
  lemma: string;
  partOfSpeech?: string;
  leitnerBox: number;
  dueAt: string;
}

export interface PracticeWordsPage {
  words: PracticeWord[];
  total: number;
}

export interface ChoiceOption {
  id: string;
  text: string;
}

/** The prompt of an item: fields by type, read defensively because the service writes them. */
export type ExercisePrompt = Readonly<Record<string, unknown>>;

export interface ExerciseItem {
  id: string;
  position: number;
  /** An `ExerciseType`, or a value this client does not know yet. */
  type: ExerciseType | (string & {});
  prompt?: ExercisePrompt | null;
  answerKey?: { correctAnswer?: string } | null;
}

export interface ExerciseSession {
  id: string;
  /** An `ExerciseSessionStatus`, or a value this client does not know yet. */
  status: ExerciseSessionStatus | (string & {});
  items: ExerciseItem[];
  totalScore?: number | null;
}

export interface PracticeSessionRow {
  id: string;
  status: ExerciseSessionStatus;
  itemCount: number;
  createdAt: string;
  words: string[];
  hasChallenge: boolean;
  totalScore?: number | null;
}

export interface SubmittedPair {
  vocabularyId: string;
  submittedValue: string;
}

/** What the learner answered: one of a text, an option id or word pairs; `{}` for a skipped item. */
export interface SubmittedAnswer {
  answer?: string;
  selectedOptionId?: string;
  pairs?: SubmittedPair[];
}

export interface CorrectPair {
  vocabularyId: string;
  correctValue: string;
}

export interface CorrectAnswer {
  correctAnswer?: unknown;
  correctOptionId?: string;
  pairs?: CorrectPair[];
}

export interface AttemptResult {
  isCorrect: boolean;
  correctAnswer: CorrectAnswer;
}

export interface SessionCompletion {
  sessionId: string;
  score: number;
  completionTimeMs: number;
  countsTowardLeaderboard: boolean;
  streakCredited: boolean;
  currentStreak: number;
}

export interface SessionAttempt {
  exerciseItemId: string;
  isCorrect: boolean;
  submittedAnswer: SubmittedAnswer | null;
  correctAnswer: CorrectAnswer | null;
}

export interface SessionResult {
  attempts: SessionAttempt[];
}

export interface ChallengeOpponent {
  displayName: string;
  /** Per cent; none while the opponent has not played. */
  score: number | null;
}

export interface Challenge {
  token: string;
  sourceExerciseSessionId: string;
  createdAt: string;
  itemCount: number;
  isExpired: boolean;
  yourScore: number | null;
  opponents: ChallengeOpponent[];
}

export interface SentChallenges {
  challenges: Challenge[];
  total: number;
}

export interface LeaderboardEntry {
  displayName: string;
  score: number;
  isCreator: boolean;
  completedAt: string | null;
}

export interface ChallengeByToken {
  leaderboard: LeaderboardEntry[];
}
