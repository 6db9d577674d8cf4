// The geometry of the logbook's Leitner-box chart.
import type { WordLog } from '@/api/practice/wordLogs';

export const CHART_HEIGHT = 132;
const FIRST_X = 22;

export function boxY(box: number): number {
  const clamped = Math.min(5, Math.max(1, box));
  return 14 + 22 * (5 - clamped);
}

export function chartRoom(width: number): number {
  return Math.max(width - 12, 62);
}

/** x of every point: the reviews, then the next due date when there is one. */
export function pointXs(reviewCount: number, hasNext: boolean, width: number): number[] {
  const points = reviewCount + (hasNext ? 1 : 0);
  const step = points >= 2 ? (chartRoom(width) - FIRST_X) / (points - 1) : 0;
  return Array.from({ length: points }, (_, index) => FIRST_X + index * step);
}

/** The staircase through the reviews: a run to each next x, then up or down to its box. */
export function staircasePath(log: Pick<WordLog, 'reviews'>, xs: readonly number[]): string | null {
  if (log.reviews.length < 2) return null;
  const [first, ...rest] = log.reviews;
  let path = `M ${xs[0]} ${boxY(first?.leitnerBox ?? 1)}`;
  rest.forEach((review, index) => {
    path += ` H ${xs[index + 1]} V ${boxY(review.leitnerBox)}`;
  });
  return path;
}

/** A review's day under the chart ("12", or "12 Mar" at the ends), as the interface language writes dates. */
export function chartDateLabel(reviewedAt: string, withMonth: boolean, language: string): string {
  const time = Date.parse(reviewedAt);
  if (Number.isNaN(time)) return '';
  return new Date(time).toLocaleDateString(language, withMonth ? { day: 'numeric', month: 'short' } : { day: 'numeric' });
}
