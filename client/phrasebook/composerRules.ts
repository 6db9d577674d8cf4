import { formatNumber } from '@/i18n';

/** The field takes at most this many characters. */
export const PHRASE_MAX_LENGTH = 140;
/** The counter shows once this few characters are left. */
const COUNTER_HEADROOM = 24;
const MIN_ASK_LENGTH = 2;

export interface AskState {
  trimmed: string;
  hasMatches: boolean;
  isSearching: boolean;
  isStreaming: boolean;
}

/** Asking the service makes sense only for a new text the book does not already hold. */
export function canAsk({ trimmed, hasMatches, isSearching, isStreaming }: AskState): boolean {
  return trimmed.length >= MIN_ASK_LENGTH && !hasMatches && !isSearching && !isStreaming;
}

export interface CounterState {
  visible: boolean;
  full: boolean;
  text: string;
}

/** The counter near the limit, its figures in the interface language's digits. */
export function lengthCounter(trimmed: string, language: string): CounterState {
  const length = trimmed.length;
  return {
    visible: PHRASE_MAX_LENGTH - length <= COUNTER_HEADROOM,
    full: length >= PHRASE_MAX_LENGTH,
    text: `${formatNumber(length, language)} / ${formatNumber(PHRASE_MAX_LENGTH, language)}`,
  };
}
