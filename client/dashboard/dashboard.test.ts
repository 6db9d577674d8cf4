import { beforeAll, describe, expect, it } from 'vitest';
import { quickPracticeBarLabel } from './AddedTodayCard';
import { measureEngravedBaselineY, measureEngravedBoxHeight, measureEngravedMonospaceWidth } from '@/design';
import { emptyTextSize } from './AddedTodayStrip';
import { levelCodeSize } from './LevelSections';
import { FALLBACK_CONTEXT_ICON, resolveContextIcon } from './contextIcon';
import { loadContextGlyphs } from './useContextGlyphs';
import {
  addedTodayCapacity,
  addedTodayRows,
  addedTodayTag,
  buildWeekdayLabeller,
  deriveDashboard,
  quickPracticeProgress,
  resolveGreetingKey,
  sortLevels,
} from './dashboardModel';
import { ringLetterAngles } from './QuickPracticeRing';
import { contextShareLine, contextShares, dropCapGap, levelColumns, numberFontSize, settledPercentage } from './sectionMath';
import { nextTypewriterStep, typewriterText, TYPEWRITER_START } from './typewriter';
import type { ExerciseStats, VocabularyStats } from '@/api/vocabulary';

const at = (hour: number, minute = 0) => new Date(2024, 4, 6, hour, minute);

describe('greeting', () => {
  it.each([
    [at(4, 59), 'overview.welcome'],
    [at(5), 'overview.greetingMorning'],
    [at(11, 59), 'overview.greetingMorning'],
    [at(12), 'overview.greetingAfternoon'],
    [at(17, 59), 'overview.greetingAfternoon'],
    [at(18), 'overview.greetingEvening'],
    [at(22, 59), 'overview.greetingEvening'],
    [at(23), 'overview.welcome'],
    [at(0), 'overview.welcome'],
  ])('at %s greets with %s', (now, key) => {
    expect(resolveGreetingKey(now)).toBe(key);
  });
});

describe('weekday labels', () => {
  it('cuts German short weekday names to two characters', () => {
    const label = buildWeekdayLabeller('de');
    expect(['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'].map((day) => label?.(day))).toEqual(['So', 'Mo', 'Di', 'Mi', 'Do', 'Fr', 'Sa']);
    expect(label?.('Xx')).toBe('Xx');
  });

  it('gives no labeller for a refused locale, so the week shows the bare keys', () => {
    expect(buildWeekdayLabeller('not a locale!')).toBeUndefined();
  });
});

const vocabulary = (fields: Partial<VocabularyStats>): VocabularyStats => ({
  totalWords: 0,
  addedThisWeek: 0,
  addedThisMonth: 0,
  avgPerDay: 0,
  cefrDistribution: [],
  contextDistribution: [],
  sourceDistribution: [],
  ...fields,
});

const derive = (fields: Partial<Parameters<typeof deriveDashboard>[0]> = {}) =>
  deriveDashboard({
    vocabularyStats: undefined,
    exerciseStats: undefined,
    todayWords: undefined,
    motivations: undefined,
    contextLabel: (code) => `label:${code}`,
    fallbackMotivations: ['a', 'b', 'c'],
    ...fields,
  });

describe('derived dashboard values', () => {
  it('counts everything missing as empty and keeps no level badge without statistics', () => {
    const values = derive();
    expect(values).toMatchObject({
      vocabularyCount: 0,
      dueCount: 0,
      scheduledCount: 0,
      quickPracticeRemaining: 5,
      levelBadge: undefined,
      topContexts: [],
      narrowLevels: [],
      motivationLines: ['a', 'b', 'c'],
      hasNoWords: true,
    });
  });

  it('shows an em dash for a level the service has not decided', () => {
    expect(derive({ vocabularyStats: vocabulary({ vocabularyLevel: undefined }) }).levelBadge).toBe('—');
    expect(derive({ vocabularyStats: vocabulary({ vocabularyLevel: 'b2' }) }).levelBadge).toBe('b2');
  });

  it('sorts levels by count, ties in the service order, and keeps the first four contexts unsorted', () => {
    const values = derive({
      vocabularyStats: vocabulary({
        totalWords: 60,
        cefrDistribution: [{ level: 'b2', count: 12 }, { level: 'c1', count: 12 }, { level: 'b1', count: 30 }, { level: 'a2', count: 1 }],
        contextDistribution: [1, 9, 4, 7, 8].map((count, index) => ({ context: `c${index}`, count })),
      }),
    });
    expect(values.narrowLevels).toEqual(['B1', 'B2', 'C1']);
    expect(values.wideLevels).toEqual([{ code: 'B1', count: 30 }, { code: 'B2', count: 12 }, { code: 'C1', count: 12 }]);
    expect(values.topContexts.map((context) => context.count)).toEqual([1, 9, 4, 7]);
    expect(values.topContexts[0]).toEqual({ code: 'c0', label: 'label:c0', count: 1 });
    expect(sortLevels([{ count: 2 }, { count: 5 }])).toEqual([{ count: 5 }, { count: 2 }]);
  });

  it('maps day indexes from Sunday and adds up the memory bands', () => {
    const exercise = {
      activeDaysThisWeek: [1, 3],
      weeklyProgress: [0.25, 1, 0, 0.5],
      memoryBands: { learning: 60, settling: 20, settled: 40 },
      quickPracticeWordCount: 12,
    } as Partial<ExerciseStats> as ExerciseStats;
    const values = derive({ exerciseStats: exercise });
    expect(values.activeDays).toEqual(['Mo', 'We']);
    expect(values.dayProgress).toEqual({ Su: 0.25, Mo: 1, Tu: 0, We: 0.5 });
    expect(values).toMatchObject({ dueCount: 12, settledCount: 40, scheduledCount: 120 });
  });
});

describe('quick practice', () => {
  const more = (count: number) => `+${count} MORE`;
  it.each([
    [0, 5, 0, 'QUICK PRACTICE · +5 MORE'],
    [4, 1, 0.8, 'QUICK PRACTICE · +1 MORE'],
    [5, 0, 1, 'QUICK PRACTICE →'],
    [7, 0, 1, 'QUICK PRACTICE →'],
  ])('with %i words today: %i remaining, ring at %f, bar "%s"', (today, remaining, progress, label) => {
    const values = derive({ todayWords: Array.from({ length: today }, (_, index) => ({ id: String(index), lemma: 'w' })) });
    expect(values.quickPracticeRemaining).toBe(remaining);
    expect(quickPracticeProgress(values.quickPracticeRemaining)).toBeCloseTo(progress);
    expect(quickPracticeBarLabel('Quick Practice', today, more, 'en')).toBe(label);
  });

  it('spreads the ring label over at least 130 degrees, centred 5 degrees clockwise of the top', () => {
    const angles = ringLetterAngles(14);
    expect(angles[0]).toBeCloseTo(-60);
    expect(angles[13]).toBeCloseTo(70);
    const long = ringLetterAngles(20);
    expect(long[19]! - long[0]!).toBeCloseTo(19 * 8.594);
  });
});

describe('"Added Today" list', () => {
  const words = Array.from({ length: 6 }, (_, index) => ({ id: String(index), lemma: `w${index}` }));
  it('shows as many rows as fit and appends the rest as +k', () => {
    expect(addedTodayCapacity(undefined)).toBe(3);
    expect(addedTodayCapacity(10)).toBe(1);
    const rows = addedTodayRows(words, addedTodayCapacity(4 * 34 + 5));
    expect(rows.map((row) => row.shownLemma)).toEqual(['w0', 'w1', 'w2', 'w3  +2']);
    expect(addedTodayRows(words.slice(0, 2), 4).map((row) => row.shownLemma)).toEqual(['w0', 'w1']);
  });

  it.each([
    [{ partOfSpeech: 'adjective', cefrLevel: 'b2', language: 'en' }, 'ADJ · B2'],
    [{ partOfSpeech: 'noun', cefrLevel: 'C1' }, 'NOUN · C1'],
    [{ cefrLevel: 'A1' }, 'A1'],
    [{ partOfSpeech: 'Determiner' }, 'DET'],
  ])('tags %o as %s', (word, tag) => {
    expect(addedTodayTag(word, 'en')).toBe(tag);
  });
});

describe('statistics sections', () => {
  it.each([
    [40, 120, 33],
    [2, 3, 67],
    [0, 0, 0],
  ])('%i settled of %i scheduled is %i %%', (settled, scheduled, percent) => {
    expect(settledPercentage(settled, scheduled)).toBe(percent);
  });

  it('gives context shares of the shown total, the per-cent sign first', () => {
    expect(contextShares([3, 1])).toEqual([75, 25]);
    expect(contextShares([0, 0])).toEqual([0, 0]);
    expect(contextShareLine(12, 35, 'en')).toBe('12 · %35');
    expect(contextShareLine(1200, 35, 'de')).toBe('1.200 · %35');
  });

  it.each([
    [1, [1]],
    [2, [1, 1]],
    [3, [1, 2]],
  ])('lays %i wide levels out in columns of %o', (n, sizes) => {
    expect(levelColumns(['B1', 'B2', 'C1'].slice(0, n)).map((column) => column.length)).toEqual(sizes);
  });

  it('sizes numbers by digit count within their width', () => {
    for (const [value, listed] of [[7, 48], [42, 43]] as const) {
      const fitted = numberFontSize(value, String(value), [48, 43, 36], 70);
      expect(fitted.size, String(value)).toBe(listed);
      // Every number stands on the baseline of a one-digit number.
      expect(measureEngravedBaselineY(fitted.size) + fitted.shift, String(value)).toBeCloseTo(measureEngravedBaselineY(48), 6);
    }
    // Too wide at its listed size: the largest size at which the number as written still fits 70 px.
    for (const [value, shown] of [[512, '512'], [1234, '1,234']] as const) {
      const { size, shift } = numberFontSize(value, shown, [48, 43, 36], 70);
      expect(size).toBeLessThan(36);
      expect(measureEngravedMonospaceWidth(shown, size)).toBeLessThanOrEqual(70);
      expect(measureEngravedMonospaceWidth(shown, size + 1)).toBeGreaterThan(70);
      expect(measureEngravedBaselineY(size) + shift).toBeCloseTo(measureEngravedBaselineY(48), 6);
    }
  });

  it.each([
    ['Vocab', -1],
    ['Practices', -1],
    ['Anki', 2.5],
  ])('gives the title %s a drop-cap gap of %f', (title, gap) => {
    expect(dropCapGap(title)).toBe(gap);
  });
});

describe('context icons', () => {
  beforeAll(() => loadContextGlyphs());

  it.each([
    ['medical', 'stethoscope'],
    ['Health & Fitness', 'heart-pulse'],
    ['software engineering', 'code'],
    ['hospital', 'hospital'],
    ['anchor', 'anchor'],
    ['&&##', FALLBACK_CONTEXT_ICON],
    ['zzz unknown', FALLBACK_CONTEXT_ICON],
    ['', FALLBACK_CONTEXT_ICON],
    [undefined, FALLBACK_CONTEXT_ICON],
  ])('%s gives %s', (code, glyph) => {
    expect(resolveContextIcon(code)).toBe(glyph);
  });

  it('falls back when the icon set cannot answer', () => {
    expect(resolveContextIcon('medical', () => false)).toBe(FALLBACK_CONTEXT_ICON);
  });
});

describe('motivation typewriter', () => {
  it('types, holds, deletes and moves on, wrapping after the last phrase', () => {
    let state = TYPEWRITER_START;
    const delays: number[] = [];
    for (let guard = 0; guard < 20 && !(state.index === 1 && state.phase === 'typing'); guard += 1) {
      const step = nextTypewriterStep(state, 2, 2)!;
      delays.push(step.delayMs);
      state = step.state;
    }
    expect(delays).toEqual([55, 55, 2600, 28, 28, 500]);
    expect(nextTypewriterStep({ index: 1, length: 0, phase: 'deleting' }, 3, 2)?.state.index).toBe(0);
  });

  it('stops once a single phrase is typed, and shows the cursor only while it moves', () => {
    expect(nextTypewriterStep({ index: 0, length: 3, phase: 'typing' }, 3, 1)).toBeNull();
    expect(typewriterText('abc', { index: 0, length: 3, phase: 'typing' }, true)).toBe('\u201Cabc\u201D');
    expect(typewriterText('abc', { index: 0, length: 1, phase: 'typing' }, false)).toBe('a\u258F');
    expect(typewriterText('', { index: 0, length: 0, phase: 'typing' }, false)).toBe(' ');
  });
});

describe('wide level tiles', () => {
  const family = 'Courier New';
  it.each([
    ['B2', '11 WÖRTER', 123],
    ['B2', '11 СЛОВА', 123],
    ['C1', '9 WORDS', 123],
    ['B1', '15 WORDS', 260],
  ])('%s keeps clear of "%s" in a small tile %i px wide', (code, count, width) => {
    const size = levelCodeSize(code, count, 112, true, width, family);
    const codeBottom = 14 + measureEngravedBoxHeight(size);
    const countTop = 112 - 12 - measureEngravedBoxHeight(12);
    const codeRight = measureEngravedMonospaceWidth(code, size);
    const countLeft = width - measureEngravedMonospaceWidth(count, 12, 2);
    expect(codeBottom <= countTop || codeRight <= countLeft, `code at ${size}`).toBe(true);
    expect(size).toBeGreaterThanOrEqual(32);
  });

  it('gives a tile alone in its column the full size its height allows', () => {
    expect(levelCodeSize('B2', '11 WORDS', 238, false, 400, family)).toBe(76);
  });
});

describe('empty-day texts', () => {
  it('shrink to fit one line, but never below 80 %', () => {
    expect(emptyTextSize('Every page adds a word', 400, 'Courier New')).toBe(13);
    const squeezed = emptyTextSize('Every page adds a word', 150, 'Courier New');
    expect(squeezed).toBeLessThan(13);
    expect(squeezed).toBeGreaterThanOrEqual(10.4);
    expect(emptyTextSize('Every page adds a word', 40, 'Courier New')).toBe(10.4);
  });
});
