import { formatNumber } from '@/i18n';
import type { MatchingPair } from '../kit';

export interface MatchingCard {
  uid: string;
  pairId: string;
  kind: 'word' | 'def';
  text: string;
}

export function matchingCards(pairs: readonly MatchingPair[]): MatchingCard[] {
  return pairs.flatMap((pair) => [
    { uid: `${pair.vocabularyId}-w`, pairId: pair.vocabularyId, kind: 'word' as const, text: pair.lemma },
    { uid: `${pair.vocabularyId}-d`, pairId: pair.vocabularyId, kind: 'def' as const, text: pair.definition },
  ]);
}

/** Fisher–Yates with the given random source. */
export function shuffle<T>(entries: readonly T[], random: () => number = Math.random): T[] {
  const copy = [...entries];
  for (let index = copy.length - 1; index > 0; index -= 1) {
    const other = Math.floor(random() * (index + 1));
    [copy[index], copy[other]] = [copy[other] as T, copy[index] as T];
  }
  return copy;
}

/** "mm:ss" in the interface language's digits. */
export function formatClock(seconds: number, language: string): string {
  const two = (value: number) => formatNumber(value, language, { minimumIntegerDigits: 2 });
  return `${two(Math.floor(seconds / 60))}:${two(seconds % 60)}`;
}
