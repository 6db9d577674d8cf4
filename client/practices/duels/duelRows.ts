import type { Challenge } from '@/api/practice';

export type DuelOutcome = 'won' | 'lost' | 'drew' | 'waiting' | 'noShow';

export interface DuelRow {
  token: string;
  sourceExerciseSessionId: string;
  opponentName: string | null;
  otherOpponentCount: number;
  itemCount: number;
  createdAt: string;
  yourCorrect: number | null;
  theirCorrect: number | null;
  outcome: DuelOutcome;
}

export interface DuelRecord {
  wins: number;
  losses: number;
}

/** Scores are per cent of the questions; the board shows whole answers. */
export function toCorrectCount(score: number | null | undefined, itemCount: number): number | null {
  if (score === null || score === undefined || !Number.isFinite(score)) return null;
  return Math.round((score / 100) * itemCount);
}

/** A sent challenge as a row of the duels list; only the first opponent decides the outcome. */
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
    createdAt: challenge.createdAt,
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

/** A picker row's share of right answers and the accent it earns. */
export function pickerScore(totalScore: number | null | undefined, itemCount: number): { correct: number | null; ratio: number; accent: number } {
  const correct = toCorrectCount(totalScore, itemCount);
  const ratio = correct !== null && itemCount > 0 ? correct / itemCount : 0;
  return { correct, ratio, accent: ratio >= 0.67 ? 0 : ratio >= 0.34 ? 1 : 7 };
}
