import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { PracticeWord } from '@/api/practice';
import { inTimeZone } from '@/services/timeZone.testing';
import {
  bandBarWidth,
  deriveReckoning,
  mergeUpcoming,
  sampleLine,
  startButtonFitsInline,
  startButtonState,
  visibleScheduleRows,
} from './boardValues';
import { resolveNextDue } from './nextDue';

const fetchPracticeWordIds = vi.fn<(client: unknown, group: string) => Promise<string[]>>();
vi.mock('@/api/practice', () => ({ fetchPracticeWordIds: (client: unknown, group: string) => fetchPracticeWordIds(client, group) }));
const notifyAction = vi.fn();
vi.mock('@/services', async (importOriginal) => ({
  ...(await importOriginal<typeof import('@/services')>()),
  notifyAction: (options: unknown) => notifyAction(options),
}));

const { openBand, practiceRoute, PHRASES_ROUTE } = await import('./boardActions');
const { useVocabularyFilterStore } = await import('@/stores/vocabularyFilterStore');

describe('next due', () => {
  inTimeZone('Europe/Berlin');

  // Local times are Berlin's; the two autumn and spring rows are the daylight-saving days.
  it.each([
    ['no instant', null, '2026-06-10T10:00:00+02:00', 'none', ''],
    ['not a date', 'soon', '2026-06-10T10:00:00+02:00', 'invalid', ''],
    ['in the past', '2026-06-10T09:00:00+02:00', '2026-06-10T10:00:00+02:00', 'none', '09:00'],
    ['exactly now', '2026-06-10T10:00:00+02:00', '2026-06-10T10:00:00+02:00', 'none', '10:00'],
    ['later today', '2026-06-10T14:05:00+02:00', '2026-06-10T10:00:00+02:00', 'today', '14:05'],
    ['just after midnight', '2026-06-11T00:10:00+02:00', '2026-06-10T23:50:00+02:00', 'tomorrow', '00:10'],
    ['tomorrow evening', '2026-06-11T23:59:00+02:00', '2026-06-10T00:01:00+02:00', 'tomorrow', '23:59'],
    ['the day after tomorrow', '2026-06-12T00:00:00+02:00', '2026-06-10T23:00:00+02:00', 'later', '00:00'],
    ['tomorrow, seen on the 25-hour autumn day', '2026-10-26T09:00:00+01:00', '2026-10-25T00:30:00+02:00', 'tomorrow', '09:00'],
    ['tomorrow, seen the evening before the 23-hour spring day', '2026-03-29T10:00:00+02:00', '2026-03-28T23:30:00+01:00', 'tomorrow', '10:00'],
    ['two days on, across the spring change', '2026-03-30T00:15:00+02:00', '2026-03-28T23:30:00+01:00', 'later', '00:15'],
  ])('%s', (_name, dueAt, now, kind, time) => {
    const next = resolveNextDue(dueAt, 'en-GB', new Date(now));
    expect(next.kind).toBe(kind);
    expect(next.time).toBe(time);
  });

  it('gives the day and short month for a later date', () => {
    expect(resolveNextDue('2026-06-17T09:00:00+02:00', 'en-GB', new Date('2026-06-10T10:00:00+02:00'))).toEqual({
      kind: 'later',
      time: '09:00',
      date: '17 Jun',
    });
  });
});

describe('queue card figures and the start button', () => {
  const stats = { quickPracticeWordCount: 4, nextDueAt: '2026-06-11T09:00:00Z', memoryBands: { learning: 2, settling: 1, settled: 0 } };

  it.each([
    ['no records at all', undefined, undefined, { dueCount: 0, builtCount: 0, preparing: false, nextDueAt: null, reviewedToday: 0, hasSchedule: false }],
    ['stats only', undefined, stats, { dueCount: 4, builtCount: 0, preparing: false, nextDueAt: stats.nextDueAt, hasSchedule: true }],
    ['a queue still writing', { dueWordCount: 12, items: [], nextDueAt: null, reviewedToday: 3 }, stats, { dueCount: 12, preparing: true, nextDueAt: stats.nextDueAt, reviewedToday: 3 }],
    ['a built queue', { dueWordCount: 12, items: Array(12).fill({}), nextDueAt: '2026-06-10T18:00:00Z', reviewedToday: 0 }, stats, { builtCount: 12, preparing: false, nextDueAt: '2026-06-10T18:00:00Z' }],
    ['nothing due', { dueWordCount: 0, items: [], nextDueAt: null, reviewedToday: 0 }, stats, { dueCount: 0, preparing: false }],
  ] as const)('%s', (_name, queue, stat, expected) => {
    expect(deriveReckoning(queue as never, stat)).toMatchObject(expected);
  });

  it.each([
    ['preparing', { dueCount: 12, builtCount: 0, preparing: true }, false, { labelKey: 'board.reckoning.preparing', disabled: true, dimmed: true }],
    ['built', { dueCount: 12, builtCount: 12, preparing: false }, false, { labelKey: 'board.reckoning.cta', count: 12, disabled: false, dimmed: false }],
    ['due without built questions', { dueCount: 5, builtCount: 0, preparing: false }, false, { labelKey: 'board.reckoning.ctaNoCount', disabled: false }],
    ['nothing due', { dueCount: 0, builtCount: 0, preparing: false }, false, { labelKey: 'board.reckoning.ctaNoCount', disabled: true, dimmed: true }],
    ['a start running', { dueCount: 12, builtCount: 12, preparing: false }, true, { disabled: true, dimmed: false }],
    ['the queue being read again after a practice', { dueCount: 8, builtCount: 8, preparing: false, rereading: true }, false, { labelKey: 'board.reckoning.cta', disabled: true, dimmed: false }],
  ] as const)('%s', (_name, values, starting, expected) => {
    expect(startButtonState(values, starting)).toMatchObject(expected);
  });

  it.each([
    ['PRACTISE', true],
    ['PRACTISE · 12', true],
    ['PRACTISE · 1234', false],
    ['WRITING YOUR QUESTIONS…', false],
  ])('label %s stands inline: %s', (label, inline) => {
    expect(startButtonFitsInline(label, 12)).toBe(inline);
  });
});

describe('review queue and word bank', () => {
  const word = (lemma: string, dueAt: string): PracticeWord => ({ vocabularyId: lemma, lemma, leitnerBox: 1, dueAt });

  it('joins now, this week and later and sorts by due time, keeping the joined order on ties', () => {
    const merged = mergeUpcoming([
      { words: [word('b', '2026-06-10T08:00:00Z'), word('a', '2026-06-09T08:00:00Z')], total: 5 },
      { words: [word('c', '2026-06-10T08:00:00Z'), word('bad', 'never')], total: 2 },
      undefined,
    ]);
    expect(merged.words.map((entry) => entry.lemma)).toEqual(['a', 'b', 'c', 'bad']);
    expect(merged.total).toBe(7);
  });

  it.each([
    [null, 2],
    [40, 2],
    [120, 3],
    [330, 10],
  ])('a list area of %s px shows %i rows', (height, rows) => {
    expect(visibleScheduleRows(height)).toBe(rows);
  });

  it.each([
    [['a', 'b', 'c'], 40, 'en', 'a · b · c  +37'],
    [['a', 'b', 'c'], 10_003, 'de', 'a · b · c  +10.000'],
    [['a', 'b'], 2, 'en', 'a · b'],
    [[], 0, 'en', ''],
  ])('samples %j of %i words read in %s "%s"', (samples, count, language, line) => {
    expect(sampleLine(samples, count, language)).toBe(line);
  });

  it('fills a band bar to its share of the bank, in whole pixels', () => {
    expect(bandBarWidth(1, 3, 200)).toBe(67);
    expect(bandBarWidth(5, 0, 200)).toBe(0);
  });
});

describe('opening a band', () => {
  const t = ((key: string) => key) as never;
  beforeEach(() => {
    fetchPracticeWordIds.mockReset();
    notifyAction.mockReset();
    useVocabularyFilterStore.getState().reset();
  });

  it('resets the filters, sets the memory filter and opens the vocabulary tab without other parameters', async () => {
    useVocabularyFilterStore.getState().toggleCefrLevel('b1');
    const ids = Array.from({ length: 400 }, (_, index) => `voc-${index}`);
    fetchPracticeWordIds.mockResolvedValue(ids);
    const navigate = vi.fn();
    await openBand({} as never, 'learning', 'Weak', navigate, t, t);
    expect(fetchPracticeWordIds).toHaveBeenCalledWith({}, 'learning');
    expect(navigate).toHaveBeenCalledWith('/(protected)/vocabularys');
    const state = useVocabularyFilterStore.getState();
    expect(state.cefrLevels).toEqual([]);
    expect(state.memory).toEqual({ label: 'Weak', vocabularyIds: ids });
  });

  it('tells the learner an empty band is empty and stays', async () => {
    fetchPracticeWordIds.mockResolvedValue([]);
    const navigate = vi.fn();
    await openBand({} as never, 'settled', 'Held', navigate, t, t);
    expect(navigate).not.toHaveBeenCalled();
    expect(notifyAction).toHaveBeenCalledWith({ title: 'Held', message: 'practices:board.bank.emptyBand' });
  });

  it('reports a failed lookup with the resolved error', async () => {
    fetchPracticeWordIds.mockRejectedValue({ error: { errorCode: 'common.validation', message: 'bad group' } });
    await openBand({} as never, 'rescued', 'Caught', vi.fn(), t, ((key: string) => key) as never);
    expect(notifyAction).toHaveBeenCalledWith(expect.objectContaining({ title: 'practices:board.bank.openFailed' }));
  });

  it('builds the runner and phrase routes', () => {
    expect(practiceRoute('s/1?x')).toBe('/practice/s%2F1%3Fx');
    expect(PHRASES_ROUTE).toBe('/(protected)/vocabularys?deck=phrases');
  });
});
