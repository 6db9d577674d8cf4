import { beforeEach, describe, expect, it } from 'vitest';
import { toDuelRow } from '@/api/practice';
import { makeChallenge as challenge } from '@/api/practice/challenge.testing';
import { useVocabularyFilterStore } from '@/stores';
import { filterByContext, filterByLevel, filterBySource } from './collectionFilters';
import { duelScore } from './StatsDuelsCard';
import {
  cefrBands,
  formatAveragePerDay,
  sourceBarWidth,
  statsContexts,
  strongestAndWeakest,
  trendRuns,
} from './statisticsModel';

const contextsOf = (counts: number[]) => counts.map((count, index) => ({ context: `c${index}`, count }));

describe('contexts', () => {
  it('keeps the four largest, ties in service order, and gathers the rest under a translated "other"', () => {
    const shown = statsContexts(contextsOf([9, 7, 7, 3, 2, 1]), (code) => code.toUpperCase(), 'Andere');
    expect(shown.map((context) => [context.code, context.count])).toEqual([['c0', 9], ['c1', 7], ['c2', 7], ['c3', 3], ['other', 3]]);
    expect(shown[4]).toMatchObject({ label: 'Andere', accent: 4, tags: ['c4', 'c5'] });
    expect(statsContexts(contextsOf([4, 3, 2, 1]), String, 'Other')).toHaveLength(4);
  });
});

describe('collection filters set by a press', () => {
  beforeEach(() => useVocabularyFilterStore.getState().reset());
  const state = () => useVocabularyFilterStore.getState();

  it('the "other" chip filters by every context it gathers, never by a tag named other', () => {
    state().toggleCefrLevel('a1');
    const other = statsContexts(contextsOf([9, 7, 7, 3, 2, 1]), String, 'Other')[4]!;
    filterByContext(state(), other);
    expect(state().contextTags).toEqual(['c4', 'c5']);
    expect(state().cefrLevels).toEqual([]);
  });

  it('a source row and a level chip replace the other filters', () => {
    state().addContextTag('travel');
    filterBySource(state(), 'youtube');
    expect(state()).toMatchObject({ contextTags: [], source: { platform: 'youtube', title: '' } });
    filterByLevel(state(), 'B2');
    expect(state()).toMatchObject({ cefrLevels: ['b2'], source: null });
  });
});

describe('levels, sources and averages', () => {
  it('matches levels without regard to case and keeps empty levels', () => {
    const bands = cefrBands([{ level: 'B2', count: 10 }, { level: 'b1', count: 4 }]);
    expect(bands.map((band) => [band.level, band.count])).toEqual([['A1', 0], ['A2', 0], ['B1', 4], ['B2', 10], ['C1', 0], ['C2', 0]]);
    expect(bands.map((band) => band.accent)).toEqual([4, 0, 1, 3, 2, 7]);
  });

  it('draws source bars relative to the largest count', () => {
    expect([50, 20, 10].map((count) => sourceBarWidth(count, 50, 200))).toEqual([200, 80, 40]);
    expect(sourceBarWidth(3, 0, 200)).toBe(0);
  });

  it.each([
    [2.25, 'en', '2.3'],
    [0, 'en', '0.0'],
    [undefined, 'en', '0.0'],
    [1.7, 'de', '1,7'],
    [1.7, 'ru', '1,7'],
    [1.7, 'ja', '1.7'],
  ])('shows an average of %s in %s as %s', (value, language, text) => {
    expect(formatAveragePerDay(value, language)).toBe(text);
  });
});

describe('quality', () => {
  const entry = (correct: number, total: number) => ({ correct, total });

  it('splits the trend at entries without answers and puts the dot on the last point', () => {
    const { runs, last } = trendRuns([entry(8, 10), entry(9, 10), entry(0, 0), entry(7, 10), entry(10, 10)]);
    expect(runs.map((run) => run.length)).toEqual([2, 2]);
    expect(last).toEqual(runs[1]![1]);
    expect(runs[0]![0]).toEqual({ x: 40, y: 50 });
  });

  it('draws 40 % and 50 % on the bottom line and a lone point at x 40', () => {
    const { runs } = trendRuns([entry(4, 10), entry(5, 10)]);
    expect(runs[0]!.map((point) => point.y)).toEqual([110, 110]);
    expect(trendRuns([entry(1, 1)]).runs[0]).toEqual([{ x: 40, y: 10 }]);
    const onlyLast = trendRuns([entry(0, 0), entry(0, 0), entry(3, 4)]);
    expect(onlyLast.runs).toHaveLength(1);
    expect(onlyLast.last).toBeDefined();
    expect(trendRuns([]).runs).toEqual([]);
  });

  const rates = (...entries: Array<[string, number, number]>) => entries.map(([type, correct, total]) => ({ type, label: type, correct, total }));
  it.each([
    ['two types apart', rates(['A', 9, 10], ['B', 6, 10], ['C', 0, 0]), ['A', 'B'], ['B', 'A']],
    ['four types', rates(['A', 9, 10], ['B', 9, 10], ['C', 5, 10], ['D', 1, 10]), ['A', 'B', 'C'], ['D', 'C', 'B']],
    ['one type after one answer', rates(['Flashcard', 0, 1]), [], []],
    ['every type at the same rate', rates(['A', 1, 2], ['B', 5, 10]), [], []],
    ['nothing practised', rates(['A', 0, 0]), [], []],
  ])('ranks the practised types, weakest lowest first, and names none when they do not differ: %s', (_case, types, strongest, weakest) => {
    const ranked = strongestAndWeakest(types);
    expect(ranked.strongest.map((type) => type.type)).toEqual(strongest);
    expect(ranked.weakest.map((type) => type.type)).toEqual(weakest);
  });
});

describe('duels', () => {
  const pending = (yours: number) => `${yours} – ?`;

  it.each([
    [{ opponents: [{ displayName: 'G', score: 70 }] }, 'won', '8 – 7'],
    [{ opponents: [{ displayName: 'G', score: 80 }] }, 'drew', '8 – 8'],
    [{ opponents: [{ displayName: 'G', score: 90 }] }, 'lost', '8 – 9'],
    [{ opponents: [{ displayName: 'G', score: null }] }, 'waiting', '8 – ?'],
    [{}, 'waiting', '8 – ?'],
    [{ isExpired: true }, 'noShow', '—'],
  ])('%o is %s and scores %s', (fields, outcome, score) => {
    const row = toDuelRow(challenge(fields));
    expect(row.outcome).toBe(outcome);
    expect(duelScore(row, pending, 'en')).toBe(score);
  });
});
