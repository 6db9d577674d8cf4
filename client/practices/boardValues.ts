import type { PracticeQueue, PracticeWord, PracticeWordsPage } from '@/api/practice';
import type { ExerciseStats } from '@/api/vocabulary';
import { formatNumber } from '@/i18n';

export const PRACTICE_BANDS = ['learning', 'settling', 'settled'] as const;
export type PracticeBand = (typeof PRACTICE_BANDS)[number];
export type BankGroup = PracticeBand | 'rescued';
export const UPCOMING_GROUPS = ['now', 'thisWeek', 'later'] as const;
export const BOARD_SAMPLE_LIMIT = 3;

/** Accent of each word-bank row. */
export const BANK_ACCENTS: Readonly<Record<BankGroup, number>> = { learning: 7, settling: 1, settled: 4, rescued: 0 };

export interface ReckoningValues {
  dueCount: number;
  builtCount: number;
  preparing: boolean;
  nextDueAt: string | null;
  reviewedToday: number;
  hasSchedule: boolean;
  /** The queue is being read again: its count may be from before the last practice. */
  rereading: boolean;
}

type Stats = Pick<ExerciseStats, 'quickPracticeWordCount' | 'nextDueAt' | 'memoryBands'>;

export function bandTotal(stats: Pick<ExerciseStats, 'memoryBands'> | undefined): number {
  const bands = stats?.memoryBands;
  return bands ? bands.learning + bands.settling + bands.settled : 0;
}

/** The queue card's figures; a missing (or failed) record counts as empty. */
export function deriveReckoning(queue: PracticeQueue | undefined, stats: Stats | undefined, rereading = false): ReckoningValues {
  const builtCount = queue?.items?.length ?? 0;
  const dueCount = queue ? queue.dueWordCount : (stats?.quickPracticeWordCount ?? 0);
  return {
    dueCount,
    builtCount,
    preparing: !!queue && queue.dueWordCount > 0 && builtCount === 0,
    nextDueAt: queue?.nextDueAt ?? stats?.nextDueAt ?? null,
    reviewedToday: queue?.reviewedToday ?? 0,
    hasSchedule: bandTotal(stats) > 0,
    rereading,
  };
}

export interface StartButtonState {
  labelKey: 'board.reckoning.preparing' | 'board.reckoning.cta' | 'board.reckoning.ctaNoCount';
  count?: number;
  disabled: boolean;
  dimmed: boolean;
}

export function startButtonState(
  values: Pick<ReckoningValues, 'dueCount' | 'builtCount' | 'preparing'> & { rereading?: boolean },
  starting: boolean,
): StartButtonState {
  const dimmed = values.dueCount === 0 || values.preparing;
  // A start offers the words that are due now: not on a count that is being read again.
  const disabled = dimmed || starting || values.rereading === true;
  if (values.preparing) return { labelKey: 'board.reckoning.preparing', disabled, dimmed };
  if (values.builtCount > 0) return { labelKey: 'board.reckoning.cta', count: values.builtCount, disabled, dimmed };
  return { labelKey: 'board.reckoning.ctaNoCount', disabled, dimmed };
}

const INLINE_BUTTON_MAX_WIDTH = 114;

/** Rough width of the button's label at the caption size; a long label gets its own row. */
export function startButtonFitsInline(label: string, captionSize: number): boolean {
  const n = [...label].length;
  return n * captionSize * 0.6 + 1.2 * Math.max(n - 1, 0) <= INLINE_BUTTON_MAX_WIDTH;
}

/** The review queue's words: now, this week and later joined, earliest due first (stable). */
export function mergeUpcoming(pages: ReadonlyArray<PracticeWordsPage | undefined>): { words: PracticeWord[]; total: number } {
  const joined = pages.flatMap((page) => page?.words ?? []);
  const dueOf = (word: PracticeWord) => {
    const due = Date.parse(word.dueAt);
    return Number.isNaN(due) ? Number.POSITIVE_INFINITY : due;
  };
  // Array.prototype.sort is stable, so equal times keep the joined order.
  const words = [...joined].sort((a, b) => (dueOf(a) === dueOf(b) ? 0 : dueOf(a) < dueOf(b) ? -1 : 1));
  return { words, total: pages.reduce((sum, page) => sum + (page?.total ?? 0), 0) };
}

export const SCHEDULE_ROW_HEIGHT = 33;

/** Rows that fit the measured list area; two before it is measured, never fewer. */
export function visibleScheduleRows(listHeight: number | null): number {
  if (listHeight === null) return 2;
  return Math.max(Math.floor(listHeight / SCHEDULE_ROW_HEIGHT), 2);
}

/** The sample line of a band: its lemmas, then "+n" for the words not shown. */
export function sampleLine(samples: readonly string[], count: number, language: string): string {
  const joined = samples.join(' · ');
  return count > samples.length ? `${joined}  +${formatNumber(count - samples.length, language)}` : joined;
}

export function bandBarWidth(count: number, total: number, measuredWidth: number): number {
  return total > 0 ? Math.round((count / total) * measuredWidth) : 0;
}
