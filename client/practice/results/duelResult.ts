import type { TFunction } from 'i18next';
import type { ApiClient } from '@/api/core';
import {
  fetchChallengeByToken,
  fetchSessionResult,
  type ExerciseSession,
  type LeaderboardEntry,
  type SessionAttempt,
} from '@/api/practice';
import type { PracticeMistake } from '@/stores';
import { describeAnswer, describeQuestion } from './describe';

export interface DuelResultData {
  scorePercent: number;
  correctCount: number;
  incorrectCount: number;
  mistakes: PracticeMistake[];
  leaderboard: LeaderboardEntry[];
}

export type DuelOutcome = 'unanswered' | 'won' | 'lost' | 'drew';

/** The mistakes of a finished session, rebuilt from the service's record of its answers. */
export function mistakesFromAttempts(session: ExerciseSession, attempts: readonly SessionAttempt[], t: TFunction): PracticeMistake[] {
  const items = new Map(session.items.map((item) => [item.id, item]));
  return attempts
    .filter((attempt) => !attempt.isCorrect)
    .flatMap((attempt) => {
      const item = items.get(attempt.exerciseItemId);
      if (!item) return [];
      const selected = describeAnswer(item, attempt.submittedAnswer);
      return [
        {
          questionIndex: item.position,
          question: describeQuestion(item).questionText,
          selectedText: selected === '' ? t('practices:runner.noAnswer') : selected,
          correctText: describeAnswer(item, attempt.correctAnswer),
        },
      ];
    })
    .sort((a, b) => a.questionIndex - b.questionIndex);
}

export async function fetchDuelResultData(client: ApiClient, session: ExerciseSession, token: string, t: TFunction): Promise<DuelResultData> {
  const [result, challenge] = await Promise.all([fetchSessionResult(client, session.id), fetchChallengeByToken(client, token)]);
  const correctCount = result.attempts.filter((attempt) => attempt.isCorrect).length;
  return {
    scorePercent: session.totalScore ?? 0,
    correctCount,
    incorrectCount: result.attempts.length - correctCount,
    mistakes: mistakesFromAttempts(session, result.attempts, t),
    leaderboard: [...challenge.leaderboard].sort((a, b) => b.score - a.score),
  };
}

export function duelOutcome(leaderboard: readonly LeaderboardEntry[]): DuelOutcome {
  const others = leaderboard.filter((entry) => !entry.isCreator);
  if (others.length === 0) return 'unanswered';
  const mine = leaderboard.find((entry) => entry.isCreator)?.score ?? 0;
  const best = Math.max(...others.map((entry) => entry.score));
  if (mine > best) return 'won';
  return mine < best ? 'lost' : 'drew';
}

export const clampScore = (score: number) => Math.round(Math.min(100, Math.max(0, score)));
