// A sent duel as the screens show it: the first opponent decides the outcome.
import type { Challenge } from './types';

export type DuelOutcome = 'won' | 'lost' | 'drew' | 'waiting' | 'noShow';

export interface DuelRow {
  token: string;
  sourceExerciseSessionId: string;
  opponentName: string | undefined;
  otherOpponentCount: number;
  itemCount: number;
  createdAt: Date;
  yourCorrect: number | undefined;
  theirCorrect: number | undefined;
  outcome: DuelOutcome;
}

/** Scores are per cent of the questions; the screens show counts. */
export function toCorrectCount(score: number | null | undefined, itemCount: number): number | undefined {
  if (score === null || score === undefined) return undefined;
  return Math.round((score / 100) * itemCount);
}

export function toDuelRow(challenge: Challenge): DuelRow {
  const opponents = challenge.opponents ?? [];
  const first = opponents[0];
  const yourCorrect = toCorrectCount(challenge.yourScore, challenge.itemCount);
  const theirCorrect = first ? toCorrectCount(first.score, challenge.itemCount) : undefined;
  let outcome: DuelOutcome;
  if (first) {
    if (yourCorrect === undefined || theirCorrect === undefined) outcome = 'waiting';
    else outcome = yourCorrect > theirCorrect ? 'won' : yourCorrect < theirCorrect ? 'lost' : 'drew';
  } else {
    outcome = challenge.isExpired ? 'noShow' : 'waiting';
  }
  return {
    token: challenge.token,
    sourceExerciseSessionId: challenge.sourceExerciseSessionId,
    opponentName: first?.displayName,
    otherOpponentCount: Math.max(opponents.length - 1, 0),
    itemCount: challenge.itemCount,
    createdAt: new Date(challenge.createdAt),
    yourCorrect,
    theirCorrect,
    outcome,
  };
}

export function toDuelRecord(rows: readonly DuelRow[]): { wins: number; losses: number } {
  return {
    wins: rows.filter((row) => row.outcome === 'won').length,
    losses: rows.filter((row) => row.outcome === 'lost').length,
  };
}
