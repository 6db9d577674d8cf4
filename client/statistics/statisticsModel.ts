// What the statistics tab derives from the learner's figures.
import { formatDecimal } from '@/i18n';
import type { ExerciseStats, VocabularyStats } from '@/api/vocabulary';
import { CEFR_LEVELS } from '@/stores';

/** The accent of each level's colour, A1 to C2. */
export const CEFR_ACCENTS = [4, 0, 1, 3, 2, 7] as const;
export const OTHER_CONTEXT_CODE = 'other';
const SHOWN_CONTEXTS = 4;
export const SHOWN_SOURCES = 5;

export interface CefrBand {
  level: string;
  count: number;
  accent: number;
}

export interface StatsContext {
  code: string;
  label: string;
  count: number;
  accent: number;
  /** The context tags the chip filters by: its own, or for "other" every one it gathers. */
  tags: string[];
}

export interface ExerciseTypeRate {
  type: string;
  label: string;
  correct: number;
  total: number;
}

const number = (value: number | null | undefined) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

export function rateOf(entry: { correct: number; total: number }): number {
  return entry.total > 0 ? Math.round((number(entry.correct) / entry.total) * 100) : 0;
}

export function cefrBands(distribution: VocabularyStats['cefrDistribution'] | undefined): CefrBand[] {
  return CEFR_LEVELS.map((level, index) => ({
    level: level.toUpperCase(),
    count: number((distribution ?? []).find((entry) => entry.level?.toLowerCase() === level)?.count),
    accent: CEFR_ACCENTS[index] ?? 0,
  }));
}

/** The four largest subjects, then one "other" entry gathering the rest. */
export function statsContexts(
  distribution: VocabularyStats['contextDistribution'] | undefined,
  labelOf: (code: string) => string,
  otherLabel: string,
): StatsContext[] {
  const sorted = [...(distribution ?? [])].sort((a, b) => number(b.count) - number(a.count));
  const shown: StatsContext[] = sorted.slice(0, SHOWN_CONTEXTS).map((entry, index) => ({
    code: entry.context,
    label: labelOf(entry.context),
    count: number(entry.count),
    accent: index,
    tags: [entry.context],
  }));
  const rest = sorted.slice(SHOWN_CONTEXTS);
  if (rest.length > 0) {
    shown.push({
      code: OTHER_CONTEXT_CODE,
      label: otherLabel,
      count: rest.reduce((sum, entry) => sum + number(entry.count), 0),
      accent: 4,
      tags: rest.map((entry) => entry.context),
    });
  }
  return shown;
}

export function exerciseTypeRates(
  byType: ExerciseStats['accuracyByType'] | undefined,
  labelOf: (type: string) => string,
): ExerciseTypeRate[] {
  return (byType ?? []).map((entry) => ({
    type: entry.type,
    label: labelOf(entry.type),
    correct: number(entry.correct),
    total: number(entry.total),
  }));
}

/**
 * The three best and the three weakest types that were practised (weakest lowest first). With
 * one type, or every type at the same rate, none is stronger or weaker than another: both are empty.
 */
export function strongestAndWeakest(types: readonly ExerciseTypeRate[]) {
  const practised = types.filter((type) => type.total > 0);
  const sorted = [...practised].sort((a, b) => rateOf(b) - rateOf(a));
  const [best, worst] = [sorted[0], sorted.at(-1)];
  if (!best || !worst || rateOf(best) === rateOf(worst)) return { strongest: [], weakest: [] };
  return { strongest: sorted.slice(0, 3), weakest: sorted.slice(-3).reverse() };
}

/** "2.3" ("2,3" in German): the daily average with one decimal, as the interface language writes it. */
export function formatAveragePerDay(value: number | null | undefined, language: string): string {
  return formatDecimal(number(value), language, { min: 1, max: 1 });
}

export const TREND_VIEW = { width: 330, height: 122, left: 30, right: 322, top: 10, bottom: 110 } as const;

export interface TrendPoint {
  x: number;
  y: number;
}

/** The trend's points split into runs at the entries without answers; the last point gets the dot. */
export function trendRuns(trend: ExerciseStats['accuracyTrend'] | undefined): { runs: TrendPoint[][]; last: TrendPoint | undefined } {
  const entries = trend ?? [];
  const n = entries.length;
  const runs: TrendPoint[][] = [];
  let current: TrendPoint[] = [];
  let last: TrendPoint | undefined;
  entries.forEach((entry, index) => {
    if (!(entry.total > 0)) {
      if (current.length > 0) runs.push(current);
      current = [];
      return;
    }
    const rate = Math.min(100, Math.max(50, rateOf(entry)));
    const span = TREND_VIEW.right - TREND_VIEW.left - 20;
    const point = {
      x: TREND_VIEW.left + 10 + (span * index) / Math.max(n - 1, 1),
      y: TREND_VIEW.bottom - ((rate - 50) / 50) * 100,
    };
    current.push(point);
    last = point;
  });
  if (current.length > 0) runs.push(current);
  return { runs, last };
}

/** Bar widths of the source rows: whole pixels of the track, relative to the largest count. */
export function sourceBarWidth(count: number, largest: number, trackWidth: number): number {
  return largest > 0 ? Math.round((count / largest) * trackWidth) : 0;
}
