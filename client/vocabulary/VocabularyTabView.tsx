import { memo, useCallback, useLayoutEffect, useMemo, useRef, useState } from 'react';
import type { NavigateFunction } from 'react-router';
import { API_URL } from '@/api/core';
import { HelpGuideTour, PullToRefresh, RefreshFailedNotice, type HelpGuide, type PullToRefreshControl, type RefreshResult } from '@/components';
import { DialoguesSegment } from '@/dialogues';
import { CONTENT_MAX_WIDTH, hasActiveFilters, TABLET_PAGE_TOP_PADDING, useTheme, useThemeLayout, type FilterGroup } from '@/design';
import { isDesktopShell } from '@/desktop';
import { PhrasebookList, PhraseDetailPane } from '@/phrasebook';
import { buildWordRoute, routeSegment } from '@/services/links';
import { TAB_BAR_BOTTOM, TAB_BAR_HEIGHT } from '@/shell';
import { DeckSegmentControl, type Deck } from './DeckSegmentControl';
import { VocabularyExportSheet } from './export/VocabularyExportSheet';
import { vocabularyTourSteps } from './tourSteps';
import { isSearchActive as searchIsActive, metaLine, searchRows, type VocabularyRow } from './rows';
import { shownWordId as pickShownWord } from './shownWord';
import { VocabularyCard } from './VocabularyCard';
import { VocabularyFilterHeader, type VocabularyFilterHeaderProps } from './VocabularyFilterHeader';
import { MASTER_ROW_HEIGHT, useMasterRowThemeStyle, VocabularyMasterRow } from './VocabularyMasterRow';
import { VocabularySearchBar } from './VocabularySearchBar';
import { VocabularySelectionBar } from './VocabularySelectionBar';
import { VocabularyWordList, type ListState } from './VocabularyWordList';
import { WordDetailColumn } from './WordDetailColumn';

const MASTER_COLUMN_WIDTH = 384;
/** Room under the last phrase or dialogue where no tab bar floats over the list. */
const SEGMENT_LIST_END = 32;
const NO_ROWS: readonly VocabularyRow[] = [];
const NO_IDS: readonly string[] = [];

// A page arriving or a search re-renders the view: the export sheet re-renders only when its own
// inputs change.
const MemoExportSheet = memo(VocabularyExportSheet);

/** The learner's saved words as the service has paged them in so far. */
export interface WordPages extends RefreshResult {
  rows: readonly VocabularyRow[];
  isPending: boolean;
  isError: boolean;
  error: unknown;
  errorUpdateCount: number;
  hasNextPage: boolean;
  isFetchingNextPage: boolean;
  fetchNextPage: () => void;
}

export interface WordSelection {
  active: boolean;
  ids: ReadonlySet<string>;
  enter: (id: string) => void;
  toggle: (id: string) => void;
}

export interface WordActions {
  removeWord: (id: string, word: string) => void;
  deleteSelection: () => void;
  isBulkDeleting: boolean;
  shareWord: (id: string, word: string) => Promise<void>;
}

/** The rows' texts, translated once by the tab. */
export interface RowLabels {
  posFallback: string;
  select: string;
  remove: string;
}

export interface VocabularyTabViewProps {
  deck: Deck;
  onDeckChange: (deck: Deck) => void;
  selectedWordId: string | null;
  onSelectWord: (id: string) => void;
  words: WordPages;
  groups: readonly FilterGroup[];
  onResetFilters: () => void;
  totalWords: number | undefined;
  selection: WordSelection;
  actions: WordActions;
  labels: RowLabels;
  nativeLanguage: string;
  targetLanguage: string;
  guide: HelpGuide;
  refresh: PullToRefreshControl;
  navigate: NavigateFunction;
}

/**
 * The collection tab as the learner sees it: the search and everything that follows from it
 * (the rows, the word the panel shows, the items to export), the segments and the sheets. The
 * tab gathers the data; typing in the search renders this view alone, not the tab's queries.
 */
export function VocabularyTabView({
  deck,
  onDeckChange,
  selectedWordId,
  onSelectWord,
  words,
  groups,
  onResetFilters,
  totalWords,
  selection,
  actions,
  labels,
  nativeLanguage,
  targetLanguage,
  guide,
  refresh,
  navigate,
}: VocabularyTabViewProps) {
  const theme = useTheme();
  const layout = useThemeLayout();
  const wide = layout.isTablet;
  const [search, setSearch] = useState('');
  const [sheetOpen, setSheetOpen] = useState(false);
  const [selectedPhraseId, setSelectedPhraseId] = useState<string | null>(null);
  const [phrases, setPhrases] = useState<Array<{ id: string }>>([]);
  const [exportOpen, setExportOpen] = useState(false);

  const rows = useMemo(() => searchRows(words.rows, search), [words.rows, search]);
  const searchActive = searchIsActive(search);
  const filterActive = hasActiveFilters(groups) || searchActive;
  // The error state is for a list that could not be loaded at all; a search among the words that
  // did load answers from them, matches or not.
  // A failed load tried again in the background is pending without an error: it still shows
  // its failure, never a spinner in between, and never a count of none.
  const listFailed = words.rows.length === 0 && (words.isError || (words.isPending && words.errorUpdateCount > 0));
  const listState: ListState = listFailed ? 'error' : words.isPending ? 'loading' : 'ready';
  const rowCount = listState === 'ready' ? rows.length : undefined;
  const failedLoad = useMemo(
    () => ({ data: undefined, isError: words.isError, error: words.error, errorUpdateCount: words.errorUpdateCount, refetch: words.refetch }),
    [words.isError, words.error, words.errorUpdateCount, words.refetch],
  );

  // The word the panel showed last, as of the last commit: a search or a filter that keeps it
  // keeps the panel on it. A ref, so that moving the panel costs no second render of the view.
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
  const rowThemeStyle = useMasterRowThemeStyle();
  // Only the selection bar needs every id: a search outside selection mode maps none.
  const allIds = useMemo(() => (selection.active ? rows.map((row) => row.id) : NO_IDS), [selection.active, rows]);
  const { removeWord, deleteSelection, isBulkDeleting, shareWord } = actions;

  const clearAll = useCallback(() => {
    onResetFilters();
    setSearch('');
  }, [onResetFilters]);
  const wordOf = useCallback((id: string) => rows.find((row) => row.id === id)?.word ?? '', [rows]);
  const onRowPress = useCallback((id: string) => (selection.active ? selection.toggle(id) : onSelectWord(id)), [selection, onSelectWord]);
  const onRowCheck = useCallback((id: string) => (selection.active ? selection.toggle(id) : selection.enter(id)), [selection]);
  const onRowRemove = useCallback((id: string) => removeWord(id, wordOf(id)), [removeWord, wordOf]);

  const bottomInset = wide ? 0 : TAB_BAR_HEIGHT + TAB_BAR_BOTTOM;
  // The phrase and dialogue lists end clear of the floating tab bar, as the word list does.
  const segmentListEnd = { paddingBottom: Math.max(SEGMENT_LIST_END, bottomInset + 24) };
  const segmentControl = <DeckSegmentControl deck={deck} onChange={onDeckChange} stretch={!wide} />;
  const { posFallback, select: selectLabel, remove: removeLabel } = labels;

  const registerTourTarget = guide.register;
  const longPressSelects = wide || isDesktopShell();

  // Kept while its inputs stay, so that a render of the view leaves the rows in view alone.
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

  // The selection bar taken away (DELETE done, or Done) with the keyboard on it: the keyboard goes
  // to the list, the row control in its Tab order, instead of falling back to the page.
  const wasSelecting = useRef(selection.active);
  useLayoutEffect(() => {
    const ended = wasSelecting.current && !selection.active;
    wasSelecting.current = selection.active;
    if (!ended || (document.activeElement && document.activeElement !== document.body)) return;
    document.querySelector<HTMLElement>('[data-row-id] [data-row-part]:not([tabindex="-1"]), [data-row-id][tabindex="0"]')?.focus();
  }, [selection.active]);

  const filterProps: VocabularyFilterHeaderProps = { groups, onReset: onResetFilters, search, onSearchChange: setSearch, rowCount, totalWords };
  const header = (
    <div ref={guide.register('filters')} style={{ display: 'flex', flexDirection: 'column', paddingTop: wide ? 0 : 12 }}>
      {segmentControl}
      {wide ? (
        <VocabularyFilterHeader {...filterProps} />
      ) : (
        <VocabularySearchBar
          {...filterProps}
          sheetOpen={sheetOpen}
          onSheetOpenChange={setSheetOpen}
          bottomInset={bottomInset}
        />
      )}
      <RefreshFailedNotice loads={[words]} style={{ marginTop: 12 }} />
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
      failedLoad={failedLoad}
      isSearchActive={searchActive}
      isFilterActive={filterActive}
      onClearFilters={clearAll}
      hasNextPage={words.hasNextPage}
      isFetchingNextPage={words.isFetchingNextPage}
      fetchNextPage={words.fetchNextPage}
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
        <DialoguesSegment ListHeaderComponent={segmentControl} contentContainerStyle={segmentListEnd} onOpen={(dialogue) => void navigate(`/dialogue/${routeSegment(dialogue.id)}`)} />
      </div>
    );
  } else if (deck === 'phrases') {
    const phraseId = wide ? (phrases.some((phrase) => phrase.id === selectedPhraseId) ? selectedPhraseId : (phrases[0]?.id ?? null)) : null;
    const phraseList = (
      <PhrasebookList
        ListHeaderComponent={segmentControl}
        // On the phone the list scrolls the whole width; its content keeps the page's inset.
        contentContainerStyle={wide ? segmentListEnd : { ...segmentListEnd, paddingLeft: layout.pageHorizontalPadding, paddingRight: layout.pageHorizontalPadding }}
        baseUrl={API_URL}
        sourceLanguage={nativeLanguage}
        targetLanguage={targetLanguage}
        selectedId={phraseId}
        onPhrasesChange={setPhrases}
        onOpen={(phrase) => (wide ? setSelectedPhraseId(phrase.id) : void navigate(`/phrase/${routeSegment(phrase.id)}`))}
      />
    );
    body = wide ? (
      <div style={{ display: 'flex', gap: 32, width: '100%', maxWidth: 1480, margin: '0 auto', padding: `${TABLET_PAGE_TOP_PADDING}px ${layout.pageHorizontalPadding}px 0`, boxSizing: 'border-box', minHeight: 0, flex: 1 }}>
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
