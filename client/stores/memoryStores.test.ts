import { beforeEach, describe, expect, it } from 'vitest';
import { usePracticeStore } from './practiceStore';
import { useVocabularyFilterStore } from './vocabularyFilterStore';
import { useVocabularySelectionStore } from './vocabularySelectionStore';

const filters = () => useVocabularyFilterStore.getState();

beforeEach(() => {
  filters().reset();
  useVocabularySelectionStore.getState().exitSelectionMode();
  usePracticeStore.getState().resetRun();
});

describe('vocabulary filter rules', () => {
  it('toggles CEFR levels keeping the order chosen', () => {
    filters().toggleCefrLevel('b2');
    filters().toggleCefrLevel('a1');
    filters().toggleCefrLevel('c1');
    filters().toggleCefrLevel('a1');
    expect(filters().cefrLevels).toEqual(['b2', 'c1']);
  });

  it('adds context tags trimmed, lower-cased and once', () => {
    filters().addContextTag('  Work Email ');
    filters().addContextTag('WORK EMAIL');
    filters().addContextTag('   ');
    filters().addContextTag('news');
    expect(filters().contextTags).toEqual(['work email', 'news']);
    filters().removeContextTag('WORK EMAIL');
    expect(filters().contextTags).toEqual(['work email', 'news']);
    filters().removeContextTag('work email');
    expect(filters().contextTags).toEqual(['news']);
  });

  it('toggles the date range', () => {
    filters().setDateRange('week');
    filters().setDateRange('week');
    expect(filters().dateRange).toBeNull();
    filters().setDateRange('today');
    filters().setDateRange('month');
    expect(filters().dateRange).toBe('month');
  });

  it.each([
    { given: { platform: 'web', title: '' }, kept: true },
    { given: { platform: '', title: 'The Times' }, kept: true },
    { given: { platform: '', title: '' }, kept: false },
    { given: null, kept: false },
  ])('source $given kept: $kept', ({ given, kept }) => {
    filters().setSource({ platform: 'x', title: 'y' });
    filters().setSource(given);
    expect(filters().source).toEqual(kept ? given : null);
  });

  it('keeps a memory filter only with ids', () => {
    filters().setMemory({ label: 'Settling', vocabularyIds: ['v1'] });
    expect(filters().memory).toEqual({ label: 'Settling', vocabularyIds: ['v1'] });
    filters().setMemory({ label: 'Settling', vocabularyIds: [] });
    expect(filters().memory).toBeNull();
  });

  it('resets everything', () => {
    filters().toggleCefrLevel('a2');
    filters().addContextTag('x');
    filters().setDateRange('today');
    filters().reset();
    expect(filters()).toMatchObject({ cefrLevels: [], contextTags: [], dateRange: null, source: null, memory: null });
  });
});

describe('vocabulary selection', () => {
  it('enters with one id and keeps the mode when the selection empties', () => {
    const selection = useVocabularySelectionStore.getState();
    selection.enterSelectionMode('a');
    selection.toggleCardSelection('b');
    selection.toggleCardSelection('a');
    expect([...useVocabularySelectionStore.getState().selectedCardIds]).toEqual(['b']);
    selection.deselectAll();
    expect(useVocabularySelectionStore.getState().isSelectionModeActive).toBe(true);
    selection.selectAll(['x', 'y']);
    expect(useVocabularySelectionStore.getState().selectedCardIds.size).toBe(2);
    selection.exitSelectionMode();
    expect(useVocabularySelectionStore.getState()).toMatchObject({ isSelectionModeActive: false });
    expect(useVocabularySelectionStore.getState().selectedCardIds.size).toBe(0);
  });
});

describe('practice run', () => {
  it('keeps progress when the active session starts again and resets for another', () => {
    const run = usePracticeStore.getState();
    run.startRun('s1');
    run.setCurrentItemIndex(3);
    run.setItemResult(0, true);
    run.setItemResult(1, 'pending');
    run.addMistake({ questionIndex: 2, question: 'q', selectedText: 'a', correctText: 'b' });
    run.startRun('s1');
    expect(usePracticeStore.getState()).toMatchObject({ currentItemIndex: 3, itemResults: { 0: true, 1: 'pending' } });
    run.setLastCompletion({ score: 80, completionTime: 12 });
    run.startRun('s2');
    expect(usePracticeStore.getState()).toMatchObject({
      activeSessionId: 's2',
      currentItemIndex: 0,
      itemResults: {},
      mistakes: [],
      lastCompletion: { score: 80, completionTime: 12 },
    });
  });
});
