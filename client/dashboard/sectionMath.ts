// Sizes and shares of the dashboard's statistics, context and level sections.
import {
  measureEngravedBaselineY,
  measureEngravedMonospaceWidth,
} from '@/design';
import { formatNumber } from '@/i18n';

export const BENTO_ROW_HEIGHT = 112;
export const BENTO_ROW_GAP = 14;
export const BENTO_FEATURED_HEIGHT = 238;
export const NARROW_LEVEL_WEIGHTS = [1.55, 0.95, 0.95] as const;

/** Settled words as a whole per cent of the scheduled ones; 0 with nothing scheduled. */
export function settledPercentage(settled: number, scheduled: number): number {
  return scheduled > 0 ? Math.round((settled / scheduled) * 100) : 0;
}

/** Each shown context's per cent of the shown total (a total of 0 counts as 1). */
export function contextShares(counts: readonly number[]): number[] {
  const total = counts.reduce((sum, value) => sum + value, 0) || 1;
  return counts.map((value) => Math.round((value / total) * 100));
}

/** "12 · %35": the per-cent sign stands before the number; both figures in the interface language's digits. */
export function contextShareLine(count: number, share: number, language: string): string {
  return `${formatNumber(count, language)} · %${formatNumber(share, language)}`;
}

/** The wide level tiles by column: the most frequent levels get columns of their own. */
export function levelColumns<T>(levels: readonly T[]): T[][] {
  const n = levels.length;
  if (n === 0) return [];
  const columns = n === 1 ? 1 : Math.max(2, Math.ceil(n / 2));
  const singles = 2 * columns - n;
  const result: T[][] = [];
  let next = 0;
  for (let column = 0; column < columns; column += 1) {
    const size = column < singles ? 1 : 2;
    result.push(levels.slice(next, next + size));
    next += size;
  }
  return result;
}

/**
 * The size of a big number by its digit count, kept within `maxWidth` as it is written (`shown`,
 * with the language's group separators), and how far it moves down so that it sits on the
 * baseline of the list's first size.
 */
export function numberFontSize(value: number, shown: string, sizes: readonly [number, number, number], maxWidth: number) {
  const digits = Math.trunc(Math.abs(value)).toString().length;
  const listed = digits <= 1 ? sizes[0] : digits === 2 ? sizes[1] : sizes[2];
  const fits = Math.floor(maxWidth / measureEngravedMonospaceWidth(shown, 1));
  const size = Math.min(listed, fits);
  return { size, shift: measureEngravedBaselineY(sizes[0]) - measureEngravedBaselineY(size) };
}

/** Letters whose drop capital leans into the rest of the title get pulled closer. */
export function dropCapGap(title: string): number {
  const first = Array.from(title)[0]?.toLocaleUpperCase('en') ?? '';
  return 'VPTWY'.includes(first) && first !== '' ? -1 : 2.5;
}
