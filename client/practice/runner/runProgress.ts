import type { ItemResult } from '@/stores';

type Results = Readonly<Record<number, ItemResult>>;

/** The first index without a result ("pending" counts as a result), or null. */
export function firstUnanswered(results: Results, count: number): number | null {
  for (let index = 0; index < count; index += 1) if (results[index] === undefined) return index;
  return null;
}

/** The next index after `current` without a result, or null when the rest are answered. */
export function nextUnansweredAfter(results: Results, current: number, count: number): number | null {
  for (let index = current + 1; index < count; index += 1) if (results[index] === undefined) return index;
  return null;
}
