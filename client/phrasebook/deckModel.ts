import type { PhraseReview, UserPhrase } from '@/api/phrasebook';
import { kindLabel, registerLabel, selectedRendering } from './labels';

type Translate = (key: string, options?: Record<string, unknown>) => string;

export type DeckCardKey = 'alternatives' | 'logbook' | 'howToSay';

export interface DeckCard {
  key: DeckCardKey;
  title: string;
  /** Index of the theme accent the card is drawn in. */
  accent: number;
  /** What the speaker reads; none for cards without one. */
  speakText: string | null;
  footerLeft: string;
  footerRight: string;
}

/** The alternatives read aloud: each trimmed and without closing punctuation, joined as sentences. */
export function alternativesSpeech(texts: readonly string[]): string {
  return texts
    .map((text) => text.trim().replace(/[.!?]+$/u, '').trim())
    .filter((text) => text !== '')
    .join('. ');
}

export function formatDay(moment: string | null | undefined, locale: string, withYear: boolean): string | null {
  if (!moment) return null;
  const date = new Date(moment);
  if (Number.isNaN(date.getTime())) return null;
  return new Intl.DateTimeFormat(locale, { day: 'numeric', month: 'short', ...(withYear ? { year: 'numeric' } : {}) }).format(date);
}

/** The deck's cards in order (also the cycle order): alternatives, logbook, how to say it. */
export function buildDeckCards(phrase: UserPhrase, t: Translate, locale: string): DeckCard[] {
  const cards: DeckCard[] = [];
  const others = phrase.renderings.filter((_, index) => index !== phrase.selectedIndex);
  if (others.length > 0) {
    cards.push({
      key: 'alternatives',
      title: t('phrasebook:deck.alternatives'),
      accent: 3,
      speakText: alternativesSpeech(others.map((rendering) => rendering.text)) || null,
      footerLeft: t('phrasebook:deck.bothCorrect'),
      footerRight: t('phrasebook:deck.savedCount', { count: phrase.renderings.length }),
    });
  }
  cards.push({
    key: 'logbook',
    title: t('phrasebook:deck.logbook'),
    accent: 1,
    speakText: null,
    footerLeft: t('phrasebook:deck.logAdded'),
    footerRight: formatDay(phrase.createdAt, locale, true) ?? '',
  });
  const chosen = selectedRendering(phrase.renderings, phrase.selectedIndex);
  if (chosen) {
    cards.push({
      key: 'howToSay',
      title: t('phrasebook:deck.howToSay'),
      accent: 2,
      speakText: chosen.text,
      footerLeft: `${kindLabel(t, chosen.kind)} \u00b7 ${registerLabel(t, chosen.register)}`,
      footerRight: t('phrasebook:deck.practiceAsks'),
    });
  }
  return cards;
}

export type DeckStep = 'up' | 'down';

/** "down" brings the previous card to the front, "up" the next one, both cyclically. */
export function stepFront(front: number, count: number, step: DeckStep): number {
  if (count === 0) return 0;
  return (((front + (step === 'up' ? 1 : -1)) % count) + count) % count;
}

export const DECK_TOP = 10;
export const DECK_STEP = 52;
export const DECK_INSET = 7;
export const DECK_BOTTOM = 20;

export interface DeckSlot {
  card: number;
  top: number;
  inset: number;
  isFront: boolean;
}

/** Where each card is drawn, back to front: the cards behind step down 52 each and narrow by 7 a side. */
export function deckSlots(count: number, front: number): DeckSlot[] {
  const g = count - 1;
  const slots: DeckSlot[] = [];
  for (let k = 0; k < g; k += 1) {
    slots.push({ card: (((front - g + k) % count) + count) % count, top: DECK_TOP + DECK_STEP * k, inset: DECK_INSET * (g - k), isFront: false });
  }
  if (count > 0) slots.push({ card: front, top: DECK_TOP + DECK_STEP * g, inset: 0, isFront: true });
  return slots;
}

export function deckHeight(count: number, frontHeight: number): number {
  return DECK_TOP + DECK_STEP * Math.max(0, count - 1) + frontHeight + DECK_BOTTOM;
}

export const LOG_BAR_AREA = 56;
const BAR_FLOOR = 0.16;
const MISSED_CEILING = 0.34;

/** Each review's bar as a share of the area's height: its stability (or box) against the largest. */
export function logBarFractions(reviews: readonly PhraseReview[]): number[] {
  const values = reviews.map((review) => review.stability ?? review.leitnerBox ?? 0);
  const largest = Math.max(0, ...values);
  return reviews.map((review, index) => {
    const share = largest > 0 ? Math.max((values[index] ?? 0) / largest, BAR_FLOOR) : BAR_FLOOR;
    return review.isCorrect ? share : Math.min(share, MISSED_CEILING);
  });
}

/** The source text's size in the header, by its length. */
export function headerTextSize(length: number, wide: boolean, sizes: { display: number; heading: number; title: number; body: number }): number {
  if (wide) {
    if (length <= 40) return 44;
    if (length <= 90) return sizes.display;
    return sizes.heading;
  }
  if (length <= 32) return sizes.display;
  if (length <= 72) return sizes.heading;
  if (length <= 120) return sizes.title;
  return sizes.body;
}
