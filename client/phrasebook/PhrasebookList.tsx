import { useCallback, useEffect, useMemo, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient } from '@/api/core';
import { anyLoadFailed, LoadFailedState, RefreshFailedNotice } from '@/components';
import { useUserPhraseList, type UserPhrase } from '@/api/phrasebook';
import { CONTENT_MAX_WIDTH, Spinner, typography, useFocusHandOver, useTheme, useThemeLayout } from '@/design';
import { PhraseComposer } from './PhraseComposer';
import { PhraseFilterChips, type PhraseFilter } from './PhraseFilterChips';
import { PhraseListItem } from './PhraseListItem';
import { useAppliedSearch } from './useAppliedSearch';

export interface PhrasebookListProps {
  onOpen: (phrase: UserPhrase) => void;
  selectedId: string | null;
  onPhrasesChange: (phrases: UserPhrase[]) => void;
  baseUrl: string;
  sourceLanguage: string;
  targetLanguage: string;
  ListHeaderComponent?: ReactNode;
  contentContainerStyle?: CSSProperties;
}

/**
 * The phrase last opened on a screen of its own (the phone layout): coming back to the list, the
 * keyboard returns to its row, or to the row now in its place when it was removed there.
 */
let openedOnItsOwn: { id: string; index: number } | null = null;

/** The chips show from this many loaded phrases on (or whenever a filter is set). */
const CHIPS_FROM = 5;
/** The next page loads when the end is this share of a screen height away. */
const END_REACHED_THRESHOLD = 0.4;
/** Space between the header and what follows it. */
const SECTION_GAP = 16;
/** The first page's spinner stands this far below the header. */
const FIRST_PAGE_SPINNER_TOP = 24;

export function PhrasebookList({
  onOpen,
  selectedId,
  onPhrasesChange,
  baseUrl,
  sourceLanguage,
  targetLanguage,
  ListHeaderComponent,
  contentContainerStyle,
}: PhrasebookListProps) {
  const { t } = useTranslation('phrasebook');
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const [text, setText] = useState('');
  const [filter, setFilter] = useState<PhraseFilter>(null);
  const search = useAppliedSearch(text);
  const list = useUserPhraseList(apiClient, {
    search: search || undefined,
    kind: filter?.kind,
    register: filter?.register,
  });
  const phrases = useMemo(() => list.data?.pages.flatMap((page) => page.data ?? []) ?? [], [list.data]);

  const report = useRef(onPhrasesChange);
  report.current = onPhrasesChange;
  useEffect(() => report.current(phrases), [phrases]);

  const isSearching = search !== text.trim() || list.isFetching;
  const hasMatches = search !== '' && phrases.length > 0;
  const showChips = phrases.length >= CHIPS_FROM || filter !== null;
  const headerWidth: CSSProperties = isTablet ? { maxWidth: CONTENT_MAX_WIDTH, width: '100%' } : {};

  const scroller = useRef<HTMLDivElement>(null);
  // A row removed, the chips gone or the failure replaced by the list: the keyboard moves on, else back to the field.
  const field = useCallback(() => scroller.current?.querySelector('textarea'), []);
  useFocusHandOver(scroller, field);
  useEffect(() => {
    const opened = openedOnItsOwn;
    const box = scroller.current;
    if (!opened || list.isPending || !box) return;
    openedOnItsOwn = null;
    if (document.activeElement && document.activeElement !== document.body) return;
    const rows = box.querySelectorAll<HTMLElement>('[data-testid="phrase-row"]');
    const index = phrases.findIndex((phrase) => phrase.id === opened.id);
    (rows[index >= 0 ? index : Math.min(opened.index, rows.length - 1)] ?? field())?.focus();
  }, [list.isPending, phrases, field]);
  const { hasNextPage, isFetchingNextPage, fetchNextPage } = list;
  const loadMoreNearEnd = useCallback(() => {
    const box = scroller.current;
    if (!box || !hasNextPage || isFetchingNextPage) return;
    const left = box.scrollHeight - box.scrollTop - box.clientHeight;
    // Never at the cost of a read of the list already running (a pull to refresh): it would not happen.
    if (left <= END_REACHED_THRESHOLD * box.clientHeight) void fetchNextPage({ cancelRefetch: false });
  }, [hasNextPage, isFetchingNextPage, fetchNextPage]);
  // A page that does not fill the view leaves its end in view without any scrolling.
  useEffect(() => loadMoreNearEnd(), [phrases.length, loadMoreNearEnd]);

  let body: ReactNode;
  if (anyLoadFailed([list])) {
    body = <LoadFailedState loads={[list]} />;
  } else if (list.isPending) {
    body = (
      <div data-testid="phrasebook-loading" style={{ display: 'flex', justifyContent: 'center', paddingTop: FIRST_PAGE_SPINNER_TOP - SECTION_GAP }}>
        <Spinner color={theme.colors.inkFaint} size={24} />
      </div>
    );
  } else if (phrases.length === 0) {
    body =
      search !== '' || filter !== null ? (
        <p style={{ ...headerWidth, margin: 0, color: theme.colors.inkMuted, fontSize: typography.size.label }}>
          {t('list.noMatch')}
        </p>
      ) : (
        <div
          data-testid="phrasebook-empty"
          style={{ ...headerWidth, ...theme.cardSurface(4), boxSizing: 'border-box', borderRadius: 16, padding: 18 }}
        >
          <p style={{ margin: 0, fontWeight: 900, fontSize: typography.size.body, color: theme.colors.ink }}>
            {t('list.emptyTitle')}
          </p>
          <p style={{ margin: '6px 0 0', fontSize: typography.size.label, color: theme.colors.inkMuted, lineHeight: 1.45 }}>
            {t('list.emptyBody')}
          </p>
        </div>
      );
  } else {
    body = (
      <div role="list" style={{ display: 'flex', flexDirection: 'column', gap: 6 }}>
        {phrases.map((phrase, index) => (
          <div role="listitem" key={phrase.id}>
            <PhraseListItem
              phrase={phrase}
              index={index}
              isSelected={phrase.id === selectedId}
              onPress={() => {
                if (!isTablet) openedOnItsOwn = { id: phrase.id, index };
                onOpen(phrase);
              }}
            />
          </div>
        ))}
        {list.isFetchingNextPage ? (
          <div data-testid="phrasebook-more" style={{ display: 'flex', justifyContent: 'center', padding: 12 }}>
            <Spinner color={theme.colors.inkFaint} />
          </div>
        ) : null}
      </div>
    );
  }

  return (
    <div
      data-testid="phrasebook-list"
      ref={scroller}
      data-scrollbar="hidden"
      onScroll={loadMoreNearEnd}
      onPointerDown={(event) => {
        // Dragging the list (not pressing into the field) puts the keyboard away.
        if (!(event.target instanceof HTMLTextAreaElement) && document.activeElement instanceof HTMLTextAreaElement) {
          document.activeElement.blur();
        }
      }}
      // A row the keyboard reaches scrolls clear of what lies over the list's end (the phone's tab bar).
      style={{ flex: 1, minHeight: 0, overflowY: 'auto', overflowX: 'hidden', scrollbarWidth: 'none', scrollPaddingBottom: contentContainerStyle?.paddingBottom }}
    >
      <div style={{ display: 'flex', flexDirection: 'column', gap: SECTION_GAP, fontFamily: theme.fonts.base, ...contentContainerStyle }}>
        <div data-testid="phrasebook-header" style={{ ...headerWidth, display: 'flex', flexDirection: 'column', gap: SECTION_GAP }}>
          {ListHeaderComponent}
          <PhraseComposer
            baseUrl={baseUrl}
            sourceLanguage={sourceLanguage}
            targetLanguage={targetLanguage}
            value={text}
            onChangeValue={setText}
            hasMatches={hasMatches}
            isSearching={isSearching}
          />
          {showChips ? <PhraseFilterChips value={filter} onChange={setFilter} /> : null}
        </div>
        <RefreshFailedNotice loads={[list]} style={headerWidth} />
        {body}
      </div>
    </div>
  );
}
