import { describe, expect, it } from 'vitest';
import type { PhraseRendering, UserPhrase } from '@/api/phrasebook';
import { canAsk, lengthCounter } from './composerRules';
import { alternativesSpeech, buildDeckCards, deckHeight, deckSlots, headerTextSize, logBarFractions, stepFront } from './deckModel';
import { phraseMetaLine, selectedRendering } from './labels';
import { nextFilter } from './PhraseFilterChips';
import { accumulateWheel, releaseStep } from './usePhraseDeckGestures';

const t = (key: string, options?: Record<string, unknown>) =>
  options ? `${key}${JSON.stringify(options)}` : key;

const rendering = (text: string, extra: Partial<PhraseRendering> = {}): PhraseRendering => ({
  text,
  kind: 'fixed',
  register: 'neutral',
  literalness: 'literal',
  ...extra,
});

const phrase = (renderings: PhraseRendering[], selectedIndex = 0): UserPhrase => ({
  id: 'p1',
  sourceText: 'Ich drücke dir die Daumen',
  sourceLanguage: 'de',
  targetLanguage: 'en',
  renderings,
  selectedIndex,
  createdAt: '2026-03-04T10:00:00Z',
});

describe('labels', () => {
  it('joins kind and register with a middle dot, upper-cased in the locale', () => {
    const labels = (key: string) => ({ 'kind.fixed': 'Set', 'register.informal': 'Everyday', 'kind.frame': 'i', 'register.formal': 'Resmî' })[key] ?? key;
    expect(phraseMetaLine(labels, 'fixed', 'informal', 'en')).toBe('SET · EVERYDAY');
    expect(phraseMetaLine(labels, 'frame', 'formal', 'tr')).toBe('İ · RESMÎ');
  });

  it.each([
    ['the index', 1, 'b'],
    ['the first past the end', 5, 'a'],
    ['the first for a negative index', -1, 'a'],
  ])('picks the selected rendering: %s', (_name, index, text) => {
    expect(selectedRendering([rendering('a'), rendering('b')], index)?.text).toBe(text);
  });

  it('has no selected rendering without renderings', () => {
    expect(selectedRendering([], 0)).toBeUndefined();
  });
});

describe('composer', () => {
  it.each([
    ['one character', { trimmed: 'a', hasMatches: false, isSearching: false, isStreaming: false }, false],
    ['two characters', { trimmed: 'ab', hasMatches: false, isSearching: false, isStreaming: false }, true],
    ['a text the book holds', { trimmed: 'ab', hasMatches: true, isSearching: false, isStreaming: false }, false],
    ['a search still pending', { trimmed: 'ab', hasMatches: false, isSearching: true, isStreaming: false }, false],
    ['an analysis streaming', { trimmed: 'ab', hasMatches: false, isSearching: false, isStreaming: true }, false],
  ])('asking with %s: %s', (_name, state, expected) => expect(canAsk(state)).toBe(expected));

  it.each([
    [115, false, false],
    [116, true, false],
    [139, true, false],
    [140, true, true],
  ])('a text of %i characters shows the counter %s, full %s', (length, visible, full) => {
    expect(lengthCounter('x'.repeat(length), 'en')).toMatchObject({ visible, full, text: `${length} / 140` });
  });
});

describe('filter chips', () => {
  it.each([
    ['the active chip clears the filter', { kind: 'frame' as const }, { kind: 'frame' as const }, null],
    ['a register replaces a kind', { kind: 'frame' as const }, { register: 'informal' as const }, { register: 'informal' }],
    ['"All" clears', { register: 'formal' as const }, null, null],
    ['a chip sets itself', null, { kind: 'fixed' as const }, { kind: 'fixed' }],
  ])('%s', (_name, current, pressed, expected) => expect(nextFilter(current, pressed)).toEqual(expected));
});

describe('phrase deck', () => {
  it('has the logbook and how to say it for one rendering, how to say it in front', () => {
    const cards = buildDeckCards(phrase([rendering('One.')]), t, 'en');
    expect(cards.map((card) => card.key)).toEqual(['logbook', 'howToSay']);
    expect(cards[1]?.speakText).toBe('One.');
  });

  it('lists the renderings besides the selected one as alternatives, counting every saved one', () => {
    const cards = buildDeckCards(phrase([rendering('Zero!'), rendering('One'), rendering(' Two?! ')], 1), t, 'en');
    expect(cards.map((card) => card.key)).toEqual(['alternatives', 'logbook', 'howToSay']);
    expect(cards[0]).toMatchObject({ speakText: 'Zero. Two', footerRight: 'phrasebook:deck.savedCount{"count":3}' });
    expect(cards[2]?.speakText).toBe('One');
  });

  it('reads alternatives without closing punctuation and skips empty ones', () => {
    expect(alternativesSpeech(['Hi!', '  ', '?', 'Go on.'])).toBe('Hi. Go on');
  });

  it.each([
    [3, 2, 'down', 1],
    [3, 0, 'down', 2],
    [3, 2, 'up', 0],
    [2, 1, 'up', 0],
  ] as const)('with %i cards, front %i, stepping %s brings card %i forward', (count, front, step, next) => {
    expect(stepFront(front, count, step)).toBe(next);
  });

  it('draws the cards behind from the back, each 52 lower and 7 narrower a side, the front last', () => {
    expect(deckSlots(3, 0)).toEqual([
      { card: 1, top: 10, inset: 14, isFront: false },
      { card: 2, top: 62, inset: 7, isFront: false },
      { card: 0, top: 114, inset: 0, isFront: true },
    ]);
    expect(deckHeight(3, 260)).toBe(10 + 104 + 260 + 20);
  });

  it('draws a review bar by stability against the strongest, with a floor, and caps a missed one', () => {
    const fractions = logBarFractions([
      { reviewedAt: 'a', leitnerBox: 1, isCorrect: true, stability: 2.5 },
      { reviewedAt: 'b', leitnerBox: 2, isCorrect: true, stability: 10 },
      { reviewedAt: 'c', leitnerBox: 1, isCorrect: true, stability: 0.5 },
      { reviewedAt: 'd', leitnerBox: 2, isCorrect: false, stability: 10 },
    ]);
    expect(fractions).toEqual([0.25, 1, 0.16, 0.34]);
    expect(logBarFractions([{ reviewedAt: 'a', leitnerBox: 0, isCorrect: true }])).toEqual([0.16]);
  });

  it.each([
    [32, false, 33],
    [33, false, 26],
    [33, true, 44],
    [91, true, 26],
    [121, false, 16],
  ])('sizes a source text of %i characters (wide %s) at %i', (length, wide, size) => {
    expect(headerTextSize(length, wide, { display: 33, heading: 26, title: 20, body: 16 })).toBe(size);
  });
});

describe('deck gestures', () => {
  it.each([
    [21, 0, 'down'],
    [-21, 0, 'up'],
    [5, 0.4, 'down'],
    [5, -0.4, 'up'],
    [20, 0.3, null],
  ])('a release at %i px and %d px/ms steps %s', (distance, speed, step) => {
    expect(releaseStep(distance, speed)).toBe(step);
  });

  it('sums wheel deltas, restarts on a change of sign, steps at 60 and then rests 350 ms', () => {
    let state = { sum: 0, restUntil: 0 };
    const wheel = (dx: number, dy: number, now: number) => {
      const next = accumulateWheel(state, dx, dy, now);
      state = next.state;
      return next.step;
    };
    expect(wheel(0, 40, 0)).toBeNull();
    expect(wheel(0, -30, 10)).toBeNull();
    expect(wheel(0, -30, 20)).toBe('down');
    expect(wheel(0, 100, 100)).toBeNull();
    expect(wheel(80, 10, 400)).toBe('up');
  });
});
