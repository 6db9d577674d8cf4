import { useVirtualizer } from '@tanstack/react-virtual';
import { memo, useCallback, useEffect, useId, useRef, useState, type FocusEvent, type KeyboardEvent, type ReactNode, type Ref } from 'react';
import { useTranslation } from 'react-i18next';
import { LoadFailedState, PuzzlePiece, PuzzleStage, SCROLLS_VIEW_ATTRIBUTE, type LoadResult } from '@/components';
import { EmptyState, Spinner, useBoxSize, useTheme } from '@/design';
import { VocabularyEmptyState } from './VocabularyEmptyState';
import type { VocabularyRow } from './rows';
import { useHeaderScrollsList } from './useHeaderScrollsList';
import styles from './VocabularyWordList.module.css';

/**
 * Rows that can be on screen when the tab opens take part in its entrance; rows further down
 * only ever appear by scrolling, long after it ended, so they skip the animation's wrapper.
 */
const ENTRANCE_ROWS = 16;
/** Rows rendered beyond each edge of the view: enough for a fast wheel or a held arrow key. */
const OVERSCAN = 4;
/** The next page is asked for while the loaded rows end within this many view heights. */
const PREFETCH_SCREENS = 2;

export type ListState = 'loading' | 'error' | 'ready';

export interface VocabularyWordListProps {
  header: ReactNode;
  rows: readonly VocabularyRow[];
  state: ListState;
  /** The list's load, told with Retry when it failed with nothing loaded. */
  failedLoad: LoadResult;
  isSearchActive: boolean;
  isFilterActive: boolean;
  onClearFilters: () => void;
  hasNextPage: boolean;
  isFetchingNextPage: boolean;
  fetchNextPage: () => void;
  estimateRowHeight: number;
  /** Rows of one fixed height need no measuring; cards that expand do. */
  measureRows: boolean;
  bottomPadding: number;
  horizontalPadding: number;
  /**
   * `isTabStop`: whether this row's controls are in the Tab order. The list is one Tab stop:
   * its row controls (marked `data-row-part`) move by the arrow keys, so the header's controls
   * (the selection bar among them) are one Shift+Tab away from any row.
   */
  renderRow: (row: VocabularyRow, index: number, isTabStop: boolean) => ReactNode;
  /** What stands in place of an empty list, for the tour's spotlight. */
  placeholderRef?: Ref<HTMLDivElement>;
}

const keyOfPlace = (index: number) => index;

const ROW_KEYS: Readonly<Record<string, (index: number, count: number) => number>> = {
  ArrowDown: (index, count) => Math.min(count - 1, index + 1),
  ArrowUp: (index) => Math.max(0, index - 1),
  Home: () => 0,
  End: (_index, count) => count - 1,
};

interface ListItemProps {
  row: VocabularyRow;
  index: number;
  setSize: number;
  /** The row's offset from the top of the rows. */
  top: number;
  /** A fixed height, or none for rows that are measured. */
  height: number | undefined;
  measure: ((element: HTMLDivElement | null) => void) | undefined;
  isTabStop: boolean;
  renderRow: VocabularyWordListProps['renderRow'];
}

/**
 * One positioned row. Scrolling re-renders the list on every frame; rows that stay in view
 * keep their props and are skipped, so a frame only builds the rows that come into view.
 */
const ListItem = memo(function ListItem({ row, index, setSize, top, height, measure, isTabStop, renderRow }: ListItemProps) {
  const content = renderRow(row, index, isTabStop);
  return (
    <div
      role="listitem"
      aria-posinset={index + 1}
      aria-setsize={setSize}
      data-index={index}
      ref={measure}
      className={height === undefined ? styles.item : `${styles.item} ${styles.fixed}`}
      style={{ transform: `translateY(${top}px)`, height }}
    >
      {index < ENTRANCE_ROWS ? <PuzzlePiece index={index}>{content}</PuzzlePiece> : content}
    </div>
  );
});

/** The virtualised word list under its header; loads pages ahead of the view. */
export function VocabularyWordList({
  header,
  rows,
  state,
  failedLoad,
  isSearchActive,
  isFilterActive,
  onClearFilters,
  hasNextPage,
  isFetchingNextPage,
  fetchNextPage,
  estimateRowHeight,
  measureRows,
  bottomPadding,
  horizontalPadding,
  renderRow,
  placeholderRef,
}: VocabularyWordListProps) {
  const theme = useTheme();
  const { t } = useTranslation('vocabulary');
  const scroller = useRef<HTMLDivElement | null>(null);
  // The list's height decides how many rows it asks for ahead: a list that grows taller (a
  // larger window, a header that shrinks) asks again.
  const { ref: measureScroller, size: scrollerSize } = useBoxSize<HTMLDivElement>();
  const viewHeight = scrollerSize?.height;
  const scrollerRef = useCallback(
    (element: HTMLDivElement | null) => {
      scroller.current = element;
      measureScroller(element);
    },
    [measureScroller],
  );
  const scrollerId = useId();
  const headerBox = useRef<HTMLDivElement>(null);
  const onHeaderKeyDown = useHeaderScrollsList(headerBox, scroller);
  // The row whose controls are in the Tab order, and a row control to focus once it is rendered.
  const [activeId, setActiveId] = useState<string | null>(null);
  const [focusTarget, setFocusTarget] = useState<{ id: string; part: string } | null>(null);

  // The virtualiser lays out every row again whenever its key function changes: keep it while the
  // rows stay. Measured cards keep their size by their word; rows of one height need no key but
  // their place, which never changes.
  const keyOfWord = useCallback((index: number) => rows[index]?.id ?? index, [rows]);
  const getItemKey = measureRows ? keyOfWord : keyOfPlace;
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => estimateRowHeight,
    overscan: OVERSCAN,
    getItemKey,
  });
  const totalSize = virtualizer.getTotalSize();

  const loadAhead = useCallback(() => {
    const element = scroller.current;
    if (!element || viewHeight === undefined || !hasNextPage || isFetchingNextPage || state !== 'ready') return;
    const viewEnd = element.scrollTop + viewHeight;
    if (totalSize - viewEnd < PREFETCH_SCREENS * viewHeight) fetchNextPage();
  }, [hasNextPage, isFetchingNextPage, fetchNextPage, state, totalSize, viewHeight]);

  // Each page that arrives asks for the next while the rows still end near the view; a short
  // list (a search that keeps few rows) has its end in view without any scrolling. The check
  // waits for the end of this commit's effects: a list whose query just changed (a filter, the
  // learner's profile) moves over to the new query in its own effect, after this one.
  useEffect(() => {
    let live = true;
    queueMicrotask(() => {
      if (live) loadAhead();
    });
    return () => {
      live = false;
    };
  }, [loadAhead]);

  const items = virtualizer.getVirtualItems();

  useEffect(() => {
    if (!focusTarget) return;
    const element = scroller.current?.querySelector<HTMLElement>(`[data-row-id="${CSS.escape(focusTarget.id)}"] [data-row-part="${focusTarget.part}"]`);
    if (!element) return;
    element.focus();
    setFocusTarget(null);
  }, [focusTarget, items]);

  const onFocus = useCallback((event: FocusEvent<HTMLDivElement>) => {
    const id = (event.target as HTMLElement).closest('[data-row-id]')?.getAttribute('data-row-id');
    if (id) setActiveId(id);
  }, []);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const move = ROW_KEYS[event.key];
    const target = event.target as HTMLElement;
    const part = target.getAttribute('data-row-part');
    if (!move || !part || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    const id = target.closest('[data-row-id]')?.getAttribute('data-row-id');
    const index = rows.findIndex((row) => row.id === id);
    if (index < 0) return;
    event.preventDefault();
    const next = move(index, rows.length);
    const nextRow = rows[next];
    if (!nextRow || next === index) return;
    // A rendered row scrolls into view as it takes the focus; one further away is scrolled to first.
    if (!items.some((item) => item.index === next)) virtualizer.scrollToIndex(next);
    setActiveId(nextRow.id);
    setFocusTarget({ id: nextRow.id, part });
  };

  // The Tab stop stays on the active row while it is rendered, else it is the first row in view.
  const viewTop = virtualizer.scrollOffset ?? 0;
  const rendered = items.flatMap((item) => (rows[item.index] ? [{ item, row: rows[item.index] as VocabularyRow }] : []));
  const tabStopId = rendered.some(({ row }) => row.id === activeId)
    ? activeId
    : (rendered.find(({ item }) => item.end > viewTop) ?? rendered[0])?.row.id;

  let placeholder: ReactNode = null;
  if (rows.length === 0) {
    if (state === 'loading') {
      placeholder = (
        <div data-testid="list-loading" className={styles.spinner} style={{ padding: 40 }}>
          <Spinner size={24} />
        </div>
      );
    } else if (state === 'error') {
      placeholder = <LoadFailedState loads={[failedLoad]} />;
    } else if (isSearchActive) {
      placeholder = <EmptyState icon="magnifying-glass" message={t('list.emptySearch')} actionLabel={t('filter.reset')} onPressAction={onClearFilters} />;
    } else if (isFilterActive) {
      placeholder = <EmptyState icon="sliders" message={t('list.emptyFiltered')} actionLabel={t('filter.reset')} onPressAction={onClearFilters} />;
    } else if (!hasNextPage) {
      placeholder = <VocabularyEmptyState />;
    }
  }

  return (
    <div className={styles.column}>
      <div
        ref={headerBox}
        data-testid="list-header"
        {...{ [SCROLLS_VIEW_ATTRIBUTE]: scrollerId }}
        className={styles.header}
        onKeyDown={onHeaderKeyDown}
        style={{ backgroundColor: theme.colors.background, paddingLeft: horizontalPadding, paddingRight: horizontalPadding }}
      >
        {header}
      </div>
      <div ref={scrollerRef} id={scrollerId} data-testid="word-list" data-scrollbar="hidden" onScroll={loadAhead} className={styles.scroller}>
        {/* The stage stays while a placeholder stands in for the rows: its entrance belongs to the
            page's display, not to a search that found nothing and the one after it. */}
        <PuzzleStage ready={state !== 'loading'}>
          {placeholder ? (
            <div ref={placeholderRef} data-testid="list-placeholder" className={styles.placeholder}>
              {placeholder}
            </div>
          ) : (
            <>
              <div
                role="list"
                className={styles.rows}
                onFocus={onFocus}
                onKeyDown={onKeyDown}
                style={{ height: totalSize, marginLeft: horizontalPadding, marginRight: horizontalPadding }}
              >
                {rendered.map(({ item, row }) => (
                  <ListItem
                    // Rows of one height are kept by their place: a search, a filter or a removal
                    // that brings another word to a place updates its row instead of building a
                    // new one. Cards hold their own state (an expanded card): they stay with their word.
                    key={measureRows ? row.id : item.index}
                    row={row}
                    index={item.index}
                    setSize={rows.length}
                    top={item.start}
                    height={measureRows ? undefined : estimateRowHeight}
                    measure={measureRows ? virtualizer.measureElement : undefined}
                    isTabStop={row.id === tabStopId}
                    renderRow={renderRow}
                  />
                ))}
              </div>
              {isFetchingNextPage && (
                <div data-testid="list-more" className={styles.spinner} style={{ padding: 16 }}>
                  <Spinner size={20} />
                </div>
              )}
            </>
          )}
        </PuzzleStage>
        <div aria-hidden style={{ flexShrink: 0, height: bottomPadding }} />
      </div>
    </div>
  );
}
