import { describe, expect, it, vi } from 'vitest';
import type { VocabularyFilters } from '@/stores';
import { buildFilterGroups, type FilterGroupInputs } from './filterGroups';

const NO_FILTERS: VocabularyFilters = { cefrLevels: [], contextTags: [], dateRange: null, source: null, memory: null };

function inputs(over: Partial<FilterGroupInputs> = {}, filters: Partial<VocabularyFilters> = {}) {
  const actions = {
    toggleCefrLevel: vi.fn(),
    addContextTag: vi.fn(),
    removeContextTag: vi.fn(),
    setDateRange: vi.fn(),
    setSource: vi.fn(),
    setMemory: vi.fn(),
  };
  const onShowAllContexts = vi.fn();
  const input: FilterGroupInputs = {
    filters: { ...NO_FILTERS, ...filters },
    actions,
    stats: { cefrDistribution: [{ level: 'B1', count: 4 }, { level: 'a2', count: 0 }], contextDistribution: [] },
    contextLabel: (tag) => `label of ${tag}`,
    showAllContexts: false,
    onShowAllContexts,
    translate: (key) => ({ 'filter.date.week': '7 days' })[key] ?? key,
    interfaceLanguage: 'en',
    ...over,
  };
  return { input, actions, onShowAllContexts };
}

const tokenIds = (groups: ReturnType<typeof buildFilterGroups>, id: string) => groups.find((group) => group.id === id)?.tokens.map((token) => token.id);

describe('buildFilterGroups', () => {
  it('puts memory and source first only while set, then level, context and date', () => {
    expect(buildFilterGroups(inputs().input).map((group) => group.id)).toEqual(['cefr', 'captured']);
    const set = inputs({}, { memory: { label: 'Settled', vocabularyIds: ['v1'] }, source: { platform: 'youtube', title: 'Talk' } });
    const groups = buildFilterGroups(set.input);
    expect(groups.map((group) => group.id)).toEqual(['memory', 'source', 'cefr', 'captured']);
    expect(groups[0]?.tokens[0]).toMatchObject({ id: 'memory-active', label: 'SETTLED', isActive: true });
    expect(groups[1]?.tokens[0]).toMatchObject({ id: 'source-active', label: 'YOUTUBE \u00b7 TALK', isActive: true });
    groups[1]?.tokens[0]?.onPress();
    expect(set.actions.setSource).toHaveBeenCalledWith(null);
  });

  it('counts levels from the statistics without case, and leaves the count out when not listed', () => {
    const cefr = buildFilterGroups(inputs({}, { cefrLevels: ['b1'] }).input).find((group) => group.id === 'cefr');
    expect(cefr?.tokens.map((token) => [token.label, token.count, token.isActive])).toEqual([
      ['A1', undefined, false],
      ['A2', 0, false],
      ['B1', 4, true],
      ['B2', undefined, false],
      ['C1', undefined, false],
      ['C2', undefined, false],
    ]);
  });

  it('shows the twelve commonest contexts, any active one beyond them and a "+n" overflow chip', () => {
    const contextDistribution = Array.from({ length: 15 }, (_, index) => ({ context: `c${index}`, count: 100 - index }));
    const stats = { cefrDistribution: [], contextDistribution: [...contextDistribution].reverse() };
    const plain = inputs({ stats });
    const context = () => tokenIds(buildFilterGroups(plain.input), 'context');
    expect(context()).toEqual([...Array.from({ length: 12 }, (_, i) => `context-c${i}`), 'context-overflow']);
    expect(buildFilterGroups(plain.input).find((g) => g.id === 'context')?.tokens.at(-1)?.label).toBe('+3');
    const withActive = inputs({ stats }, { contextTags: ['c13'] });
    const tokens = buildFilterGroups(withActive.input).find((g) => g.id === 'context')?.tokens ?? [];
    expect(tokens.map((t) => t.id).slice(-2)).toEqual(['context-c13', 'context-overflow']);
    expect(tokens.at(-1)?.label).toBe('+2');
    tokens.at(-1)?.onPress();
    expect(withActive.onShowAllContexts).toHaveBeenCalled();
    expect(tokenIds(buildFilterGroups({ ...plain.input, showAllContexts: true }), 'context')).toHaveLength(15);
  });

  it('keeps the service order for equal context counts and toggles a context tag', () => {
    const stats = { cefrDistribution: [], contextDistribution: [{ context: 'b', count: 2 }, { context: ' A ', count: 2 }, { context: 'c', count: 5 }] };
    const active = inputs({ stats }, { contextTags: ['a'] });
    const tokens = buildFilterGroups(active.input).find((g) => g.id === 'context')?.tokens ?? [];
    expect(tokens.map((t) => t.id)).toEqual(['context-c', 'context-b', 'context-a']);
    tokens[2]?.onPress();
    tokens[1]?.onPress();
    expect(active.actions.removeContextTag).toHaveBeenCalledWith('a');
    expect(active.actions.addContextTag).toHaveBeenCalledWith('b');
  });

  it('labels the date chips upper-cased and presses set the range', () => {
    const { input, actions } = inputs({}, { dateRange: 'week' });
    const captured = buildFilterGroups(input).find((g) => g.id === 'captured');
    expect(captured?.tokens.map((t) => [t.id, t.label, t.isActive])).toEqual([
      ['captured-today', 'FILTER.DATE.TODAY', false],
      ['captured-week', '7 DAYS', true],
      ['captured-month', 'FILTER.DATE.MONTH', false],
    ]);
    captured?.tokens[1]?.onPress();
    expect(actions.setDateRange).toHaveBeenCalledWith('week');
  });
});
