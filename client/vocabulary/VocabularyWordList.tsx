import { useVirtualizer } from '@tanstack/react-virtual';
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type ReactNode, type Ref } from 'react';
import { useTranslation } from 'react-i18next';
import { PuzzlePiece, PuzzleStage } from '@/components';
import { EmptyState, Spinner, useTheme } from '@/design';
import { useErrorText } from './useErrorText';
import { VocabularyEmptyState } from './VocabularyEmptyState';
import type { VocabularyRow } from './rows';

/**
 * Rows that can be on screen when the tab opens take part in its entrance; rows further down
 * only ever appear by scrolling, long after it ended, so they skip the animation's wrapper.
 */
const ENTRANCE_ROWS = 16;

export type ListState = 'loading' | 'error' | 'ready';

export interface VocabularyWordListProps {
  header: ReactNode;
  rows: readonly VocabularyRow[];
  state: ListState;
  error: unknown;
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
  renderRow: (row: VocabularyRow, index: number) => ReactNode;
  /** What stands in place of an empty list, for the tour's spotlight. */
  placeholderRef?: Ref<HTMLDivElement>;
}

/** The virtualised word list under a sticky header; loads the next page as its end comes into view. */
export function VocabularyWordList({
  header,
  rows,
  state,
  error,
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
  const errorText = useErrorText();
  const scroller = useRef<HTMLDivElement>(null);
  const headerBox = useRef<HTMLDivElement>(null);
  const [headerHeight, setHeaderHeight] = useState(0);

  useLayoutEffect(() => {
    const element = headerBox.current;
    if (!element) return;
    const update = () => setHeaderHeight(element.offsetHeight);
    update();
    const observer = new ResizeObserver(update);
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => estimateRowHeight,
    overscan: 8,
    scrollMargin: headerHeight,
  });

  const loadMoreNearEnd = useCallback(() => {
    const element = scroller.current;
    if (!element || !hasNextPage || isFetchingNextPage || state !== 'ready') return;
    const distance = element.scrollHeight - element.scrollTop - element.clientHeight;
    if (distance < element.clientHeight / 2) fetchNextPage();
  }, [hasNextPage, isFetchingNextPage, fetchNextPage, state]);

  // A short list (a search that keeps few rows) has its end in view without any scrolling.
  useEffect(() => {
    loadMoreNearEnd();
  }, [rows.length, loadMoreNearEnd]);

  let placeholder: ReactNode = null;
  if (rows.length === 0) {
    if (state === 'loading') {
      placeholder = (
        <div data-testid="list-loading" style={{ display: 'flex', justifyContent: 'center', padding: 40 }}>
          <Spinner size={24} />
        </div>
      );
    } else if (state === 'error') {
      placeholder = <EmptyState tone="error" icon="triangle-exclamation" message={errorText(error)} />;
    } else if (isSearchActive) {
      placeholder = <EmptyState icon="magnifying-glass" message={t('list.emptySearch')} actionLabel={t('filter.reset')} onPressAction={onClearFilters} />;
    } else if (isFilterActive) {
      placeholder = <EmptyState icon="sliders" message={t('list.emptyFiltered')} actionLabel={t('filter.reset')} onPressAction={onClearFilters} />;
    } else if (!hasNextPage) {
      placeholder = <VocabularyEmptyState />;
    }
  }

  const items = virtualizer.getVirtualItems();
  return (
    <div
      ref={scroller}
      data-testid="word-list"
      data-scrollbar="hidden"
      onScroll={loadMoreNearEnd}
      style={{ flex: 1, minHeight: 0, overflowY: 'auto', overflowX: 'hidden', display: 'flex', flexDirection: 'column', scrollbarWidth: 'none' }}
    >
      <div
        ref={headerBox}
        data-testid="list-header"
        style={{ position: 'sticky', top: 0, zIndex: 2, backgroundColor: theme.colors.background, paddingLeft: horizontalPadding, paddingRight: horizontalPadding }}
      >
        {header}
      </div>
      {placeholder ? (
        <div ref={placeholderRef} data-testid="list-placeholder" style={{ flex: 1, display: 'flex', flexDirection: 'column' }}>
          {placeholder}
        </div>
      ) : (
        <PuzzleStage ready={state !== 'loading'}>
          <div style={{ position: 'relative', height: virtualizer.getTotalSize(), flexShrink: 0, marginLeft: horizontalPadding, marginRight: horizontalPadding }}>
            {items.map((item) => {
              const row = rows[item.index];
              if (!row) return null;
              return (
                <div
                  key={row.id}
                  data-index={item.index}
                  ref={measureRows ? virtualizer.measureElement : undefined}
                  style={{ position: 'absolute', top: 0, left: 0, right: 0, transform: `translateY(${item.start - headerHeight}px)` }}
                >
                  {item.index < ENTRANCE_ROWS ? <PuzzlePiece index={item.index}>{renderRow(row, item.index)}</PuzzlePiece> : renderRow(row, item.index)}
                </div>
              );
            })}
          </div>
          {isFetchingNextPage && (
            <div data-testid="list-more" style={{ display: 'flex', justifyContent: 'center', padding: 16 }}>
              <Spinner size={20} />
            </div>
          )}
        </PuzzleStage>
      )}
      <div aria-hidden style={{ flexShrink: 0, height: bottomPadding }} />
    </div>
  );
}
