import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { useShallow } from 'zustand/react/shallow';
import { apiClient, API_URL } from '@/api/core';
import { useUserVocabularyByVocabularyId, useUserVocabularyList, useVocabularyContextLabel } from '@/api/vocabulary';
import { HelpGuideTour, PullToRefresh, useHelpGuide, usePullToRefresh, VOCABULARY_TOUR_CODE } from '@/components';
import { DialoguesSegment } from '@/dialogues';
import { CONTENT_MAX_WIDTH, hasActiveFilters, TABLET_PAGE_TOP_PADDING, useTheme, useThemeLayout } from '@/design';
import { isDesktopShell } from '@/desktop';
import { PhrasebookList, PhraseDetailPane } from '@/phrasebook';
import { buildWordRoute, routeSegment } from '@/services/links';
import { useLearningLanguages } from '@/services/learningLanguages';
import { useVocabularyFilterStore, useVocabularySelectionStore } from '@/stores';
import { TAB_BAR_BOTTOM, TAB_BAR_HEIGHT } from '@/shell';
import { DeckSegmentControl, type Deck } from './DeckSegmentControl';
import { VocabularyExportSheet } from './export/VocabularyExportSheet';
import { applyRouteParams } from './routeParams';
import { vocabularyTourSteps } from './tourSteps';
import { createRowBuilder, isSearchActive as searchIsActive, metaLine, searchRows, uniqueEntries, type VocabularyRow } from './rows';
import { shownWordId as pickShownWord } from './shownWord';
import { useShareWord } from './useShareWord';
import { useVocabularyFilterGroups } from './useVocabularyFilterGroups';
import { useWordDeletes } from './useWordDeletes';
import { VocabularyCard } from './VocabularyCard';
import { VocabularyFilterHeader } from './VocabularyFilterHeader';
import { MASTER_ROW_HEIGHT, useMasterRowThemeStyle, VocabularyMasterRow } from './VocabularyMasterRow';
import { VocabularySearchBar } from './VocabularySearchBar';
import { VocabularySelectionBar } from './VocabularySelectionBar';
import { VocabularyWordList, type ListState } from './VocabularyWordList';
import { WordDetailColumn } from './WordDetailColumn';

const MASTER_COLUMN_WIDTH = 384;
const NO_ROWS: readonly VocabularyRow[] = [];
const NO_IDS: readonly string[] = [];

// A page arriving or a search re-renders the tab: the export sheet re-renders only when its own
// inputs change.
const MemoExportSheet = memo(VocabularyExportSheet);

/** The collection tab: saved words, phrases and dialogues under one segment control. */
export function VocabularyTabScreen() {
  const theme = useTheme();
  const layout = useThemeLayout();
  const wide = layout.isTablet;
  const navigate = useNavigate();
  const { t, i18n } = useTranslation('vocabulary');
  const [params, setParams] = useSearchParams();
  const [deck, setDeck] = useState<Deck>('words');
  const [search, setSearch] = useState('');
  const [sheetOpen, setSheetOpen] = useState(false);
  const [selectedWordId, setSelectedWordId] = useState<string | null>(null);
  const [pendingLexiconId, setPendingLexiconId] = useState<string | null>(null);
  const [selectedPhraseId, setSelectedPhraseId] = useState<string | null>(null);
  const [phrases, setPhrases] = useState<Array<{ id: string }>>([]);
  const [exportOpen, setExportOpen] = useState(false);
  const guide = useHelpGuide(VOCABULARY_TOUR_CODE);
  const refresh = usePullToRefresh();

  const filterActions = useVocabularyFilterStore(
    useShallow((state) => ({ reset: state.reset, addContextTag: state.addContextTag, toggleCefrLevel: state.toggleCefrLevel, setSource: state.setSource })),
  );
  const selection = useVocabularySelectionStore(
    useShallow((state) => ({
      active: state.isSelectionModeActive,
      ids: state.selectedCardIds,
      enter: state.enterSelectionMode,
      toggle: state.toggleCardSelection,
    })),
  );

  // Route parameters are acted on once, then taken out of the address.
  useEffect(() => {
    const kept = applyRouteParams(params, {
      resetFilters: filterActions.reset,
      addContextTag: filterActions.addContextTag,
      toggleCefrLevel: filterActions.toggleCefrLevel,
      setSource: filterActions.setSource,
      setDeck,
      selectWord: setSelectedWordId,
      lookUpLexiconId: setPendingLexiconId,
    });
    if (kept) setParams(kept, { replace: true });
  }, [params, setParams, filterActions]);

  const lexiconEntry = useUserVocabularyByVocabularyId(apiClient, pendingLexiconId);
  useEffect(() => {
    if (lexiconEntry.data) {
      setSelectedWordId(lexiconEntry.data.id);
      setPendingLexiconId(null);
    }
  }, [lexiconEntry.data]);

  const list = useUserVocabularyList(apiClient);
  const contextLabel = useVocabularyContextLabel(apiClient);
  const { groups, reset, totalWords } = useVocabularyFilterGroups();
  // Rows are built once per entry; a search only filters them.
  const rowOf = useMemo(() => createRowBuilder(contextLabel, i18n.language), [contextLabel, i18n.language]);
  const allRows = useMemo(() => uniqueEntries(list.data?.pages ?? []).map(rowOf), [list.data?.pages, rowOf]);
  const rows = useMemo(() => searchRows(allRows, search), [allRows, search]);
  const searchActive = searchIsActive(search);
  const filterActive = hasActiveFilters(groups) || searchActive;
  const listState: ListState = list.isPending ? 'loading' : list.isError && rows.length === 0 ? 'error' : 'ready';

  // The word the panel showed last, as of the last commit: a search or a filter that keeps it
  // keeps the panel on it. A ref, so that moving the panel costs no second render of the tab.
  const shownBefore = useRef<string | null>(null);
  const shownWordId = wide ? pickShownWord(rows, selectedWordId, shownBefore.current) : null;
  useLayoutEffect(() => {
    if (shownWordId !== null) shownBefore.current = shownWordId;
  }, [shownWordId]);
  // The sheet's items while it is open; closed, it keeps the last ones, so new pages leave it alone.
  const openExportItems = useMemo(() => (exportOpen ? rows.filter((row) => selection.ids.has(row.id)) : null), [exportOpen, rows, selection.ids]);
  const [lastExportItems, setLastExportItems] = useState(NO_ROWS);
  if (openExportItems && openExportItems !== lastExportItems) setLastExportItems(openExportItems);
  const exportItems = openExportItems ?? lastExportItems;
  const openExport = useCallback(() => setExportOpen(true), []);
  const closeExport = useCallback(() => setExportOpen(false), []);
  const fetchNextPage = list.fetchNextPage;
  const loadNextPage = useCallback(() => void fetchNextPage(), [fetchNextPage]);
  const rowThemeStyle = useMasterRowThemeStyle();
  // Only the selection bar needs every id: a search outside selection mode maps none.
  const allIds = useMemo(() => (selection.active ? rows.map((row) => row.id) : NO_IDS), [selection.active, rows]);
  const { removeWord, deleteSelection, isBulkDeleting } = useWordDeletes();
  const shareWord = useShareWord();
  const { nativeLanguage, targetLanguage } = useLearningLanguages();

  const clearAll = useCallback(() => {
    reset();
    setSearch('');
  }, [reset]);
  const wordOf = useCallback((id: string) => rows.find((row) => row.id === id)?.word ?? '', [rows]);
  const onRowPress = useCallback((id: string) => (selection.active ? selection.toggle(id) : setSelectedWordId(id)), [selection]);
  const onRowCheck = useCallback((id: string) => (selection.active ? selection.toggle(id) : selection.enter(id)), [selection]);
  const onRowRemove = useCallback((id: string) => removeWord(id, wordOf(id)), [removeWord, wordOf]);

  const bottomInset = wide ? 0 : TAB_BAR_HEIGHT + TAB_BAR_BOTTOM;
  const segmentControl = <DeckSegmentControl deck={deck} onChange={setDeck} stretch={!wide} />;
  const posFallback = t('card.posFallback');
  const selectLabel = t('card.swipe.select');
  const removeLabel = t('card.swipe.remove');

  const registerTourTarget = guide.register;
  const longPressSelects = wide || isDesktopShell();
  // Kept while its inputs stay, so that a render of the tab leaves the rows in view alone.
  const renderRow = useCallback(
    (row: VocabularyRow, index: number, isTabStop: boolean) =>
      wide ? (
        <VocabularyMasterRow
          id={row.id}
          lemma={row.word}
          meta={metaLine(row, posFallback)}
          index={index}
          emphasis={row.emphasisSyllable}
          isSelected={row.id === shownWordId}
          isSelectionModeActive={selection.active}
          isChecked={selection.ids.has(row.id)}
          isTabStop={isTabStop}
          selectLabel={selectLabel}
          removeLabel={removeLabel}
          onPress={onRowPress}
          onToggleSelect={onRowCheck}
          onRemove={onRowRemove}
        />
      ) : (
        <div ref={index === 0 ? registerTourTarget('swipe') : undefined}>
          <VocabularyCard
            row={row}
            index={index}
            isSelectionModeActive={selection.active}
            isChecked={selection.ids.has(row.id)}
            longPressSelects={longPressSelects}
            onOpen={(opened) => void navigate(buildWordRoute(wide, { attachmentId: opened.id }))}
            onSelect={onRowCheck}
            onRemove={(removed) => removeWord(removed.id, removed.word)}
            onShare={(shared) => void shareWord(shared.id, shared.word)}
          />
        </div>
      ),
    [wide, posFallback, shownWordId, selection, selectLabel, removeLabel, onRowPress, onRowCheck, onRowRemove, registerTourTarget, longPressSelects, navigate, removeWord, shareWord],
  );

  const header = (
    <div ref={guide.register('filters')} style={{ display: 'flex', flexDirection: 'column', paddingTop: wide ? 0 : 12 }}>
      {segmentControl}
      {wide ? (
        <VocabularyFilterHeader groups={groups} onReset={reset} search={search} onSearchChange={setSearch} rowCount={rows.length} totalWords={totalWords} />
      ) : (
        <VocabularySearchBar
          groups={groups}
          onReset={reset}
          search={search}
          onSearchChange={setSearch}
          rowCount={rows.length}
          totalWords={totalWords}
          sheetOpen={sheetOpen}
          onSheetOpenChange={setSheetOpen}
          bottomInset={bottomInset}
        />
      )}
      {selection.active && (
        <VocabularySelectionBar allIds={allIds} onExportPress={openExport} onDeletePress={deleteSelection} isDeleting={isBulkDeleting} />
      )}
    </div>
  );

  const wordList = (
    <VocabularyWordList
      key={wide ? 'master' : 'list'}
      header={header}
      rows={rows}
      state={listState}
      error={list.error}
      isSearchActive={searchActive}
      isFilterActive={filterActive}
      onClearFilters={clearAll}
      hasNextPage={list.hasNextPage}
      isFetchingNextPage={list.isFetchingNextPage}
      fetchNextPage={loadNextPage}
      estimateRowHeight={wide ? MASTER_ROW_HEIGHT : 84}
      measureRows={!wide}
      bottomPadding={bottomInset + 24}
      horizontalPadding={wide ? 0 : layout.pageHorizontalPadding}
      placeholderRef={guide.register('howTo')}
      renderRow={renderRow}
    />
  );

  let body;
  if (deck === 'dialogues') {
    body = (
      <div style={{ width: '100%', maxWidth: CONTENT_MAX_WIDTH, margin: '0 auto', padding: `${wide ? TABLET_PAGE_TOP_PADDING : 12}px ${layout.pageHorizontalPadding}px 0`, boxSizing: 'border-box', flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column' }}>
        <DialoguesSegment ListHeaderComponent={segmentControl} contentContainerStyle={{ paddingBottom: 32 }} onOpen={(dialogue) => void navigate(`/dialogue/${routeSegment(dialogue.id)}`)} />
      </div>
    );
  } else if (deck === 'phrases') {
    const phraseId = wide ? (phrases.some((phrase) => phrase.id === selectedPhraseId) ? selectedPhraseId : (phrases[0]?.id ?? null)) : null;
    const phraseList = (
      <PhrasebookList
        ListHeaderComponent={segmentControl}
        contentContainerStyle={{ paddingBottom: 32 }}
        baseUrl={API_URL}
        sourceLanguage={nativeLanguage}
        targetLanguage={targetLanguage}
        selectedId={phraseId}
        onPhrasesChange={setPhrases}
        onOpen={(phrase) => (wide ? setSelectedPhraseId(phrase.id) : void navigate(`/phrase/${routeSegment(phrase.id)}`))}
      />
    );
    body = wide ? (
      <div style={{ display: 'flex', gap: 32, width: '100%', maxWidth: 1480, margin: '0 auto', paddingTop: TABLET_PAGE_TOP_PADDING, minHeight: 0, flex: 1 }}>
        <div style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column' }}>{phraseList}</div>
        <div style={{ flex: 1.25, minWidth: 0, paddingTop: 6, display: 'flex', flexDirection: 'column' }}>
          <PhraseDetailPane phraseId={phraseId} />
        </div>
      </div>
    ) : (
      <div style={{ paddingTop: 12, flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column' }}>{phraseList}</div>
    );
  } else if (wide) {
    body = (
      <div style={{ display: 'flex', gap: 24, flex: 1, minHeight: 0, paddingLeft: layout.pageHorizontalPadding, paddingRight: layout.pageHorizontalPadding, paddingTop: TABLET_PAGE_TOP_PADDING }}>
        <div ref={guide.register('adding')} data-testid="master-column" style={{ width: MASTER_COLUMN_WIDTH, flexShrink: 0, display: 'flex', flexDirection: 'column', minHeight: 0, ...rowThemeStyle }}>
          {wordList}
        </div>
        <WordDetailColumn vocabularyId={shownWordId} registerTourTarget={guide.register} measureTourTarget={guide.measure} />
      </div>
    );
  } else {
    body = (
      <div ref={guide.register('adding')} style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column' }}>
        {wordList}
      </div>
    );
  }

  return (
    <div
      data-testid="vocabulary-tab"
      data-route="(protected)/vocabularys"
      data-deck={deck}
      style={{ flex: 1, minWidth: 0, position: 'relative', backgroundColor: theme.colors.background }}
    >
      {/* Filled absolutely, so the long list never makes the window's frame taller than the window. */}
      <div style={{ position: 'absolute', inset: 0, display: 'flex', flexDirection: 'column', overflow: 'hidden' }}>
        <PullToRefresh control={refresh}>{body}</PullToRefresh>
      </div>
      <MemoExportSheet visible={exportOpen} onClose={closeExport} items={exportItems} />
      {/* The tour explains the words; the other segments hold none of its targets. */}
      {deck === 'words' && <HelpGuideTour guide={guide} tour="vocabulary" steps={vocabularyTourSteps(listState, rows.length, filterActive)} />}
    </div>
  );
}
