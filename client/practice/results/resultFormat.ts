import { formatNumber } from '@/i18n';

export type ScoreTier = 'excellent' | 'great' | 'good' | 'keepGoing';

export function scoreTier(score: number): ScoreTier {
  if (score >= 90) return 'excellent';
  if (score >= 70) return 'great';
  if (score >= 50) return 'good';
  return 'keepGoing';
}

export const TIER_ICON: Readonly<Record<ScoreTier, string>> = {
  excellent: 'crown',
  great: 'medal',
  good: 'thumbs-up',
  keepGoing: 'bolt',
};

/** "1m 0s" from at least one minute, else "59s"; the figures in the interface language's digits. */
export function formatDuration(completionTimeMs: number, language: string): string {
  const seconds = Math.round(completionTimeMs / 1000);
  const minutes = Math.floor(seconds / 60);
  const figure = (value: number) => formatNumber(value, language);
  return minutes > 0 ? `${figure(minutes)}m ${figure(seconds % 60)}s` : `${figure(seconds)}s`;
}

export type StreakNoteKey = 'creditedToday' | 'alreadyCredited' | 'notHeldYet' | 'retakeNoStreak';

export function streakNote(streakCredited: boolean, countsTowardLeaderboard: boolean, currentStreak: number): StreakNoteKey {
  if (streakCredited) return 'creditedToday';
  if (countsTowardLeaderboard) return currentStreak > 0 ? 'alreadyCredited' : 'notHeldYet';
  return 'retakeNoStreak';
}
