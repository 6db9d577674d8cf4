// A sent duel as the screens show it: the first opponent decides the outcome.
import type { Challenge } from './types';

export type DuelOutcome = 'won' | 'lost' | 'drew' | 'waiting' | 'noShow';

export interface DuelRow {
  token: string;
  sourceExerciseSessionId: string;
  opponentName: string | null;
  otherOpponentCount: number;
  itemCount: number;
  createdAt: Date;
  yourCorrect: number | null;
  theirCorrect: number | null;
  outcome: DuelOutcome;
}

export interface DuelRecord {
  wins: number;
  losses: number;
}

/** Scores are per cent of the questions; the screens show whole answers. */
export function toCorrectCount(score: number | null | undefined, itemCount: number): number | null {
  if (score === null || score === undefined || !Number.isFinite(score)) return null;
  return Math.round((score / 100) * itemCount);
}

export function toDuelRow(challenge: Challenge): DuelRow {
  const opponents = challenge.opponents ?? [];
  const first = opponents[0];
  const yourCorrect = toCorrectCount(challenge.yourScore, challenge.itemCount);
  const theirCorrect = first ? toCorrectCount(first.score, challenge.itemCount) : null;
  let outcome: DuelOutcome;
  if (first) {
    if (yourCorrect === null || theirCorrect === null) outcome = 'waiting';
    else outcome = yourCorrect > theirCorrect ? 'won' : yourCorrect < theirCorrect ? 'lost' : 'drew';
  } else {
    outcome = challenge.isExpired ? 'noShow' : 'waiting';
  }
  return {
    token: challenge.token,
    sourceExerciseSessionId: challenge.sourceExerciseSessionId,
    opponentName: first ? first.displayName : null,
    otherOpponentCount: Math.max(opponents.length - 1, 0),
    itemCount: challenge.itemCount,
    createdAt: new Date(challenge.createdAt),
    yourCorrect,
    theirCorrect,
    outcome,
  };
}

export function toDuelRecord(rows: readonly DuelRow[]): DuelRecord {
  return {
    wins: rows.filter((row) => row.outcome === 'won').length,
    losses: rows.filter((row) => row.outcome === 'lost').length,
  };
}

/** Sessions whose invitation ran out with nobody answering. */
export function expiredDuelSessionIds(rows: readonly DuelRow[]): Set<string> {
  return new Set(rows.filter((row) => row.outcome === 'noShow').map((row) => row.sourceExerciseSessionId));
}
