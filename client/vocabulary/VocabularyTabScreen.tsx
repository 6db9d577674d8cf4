import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate, useSearchParams } from 'react-router';
import { useShallow } from 'zustand/react/shallow';
import { apiClient } from '@/api/core';
import { useUserVocabularyByVocabularyId, useUserVocabularyList, useVocabularyContextLabel } from '@/api/vocabulary';
import { useHelpGuide, usePullToRefresh, VOCABULARY_TOUR_CODE } from '@/components';
import { useLearningLanguages } from '@/services/learningLanguages';
import { useVocabularyFilterStore, useVocabularySelectionStore } from '@/stores';
import { isDeck, type Deck } from './DeckSegmentControl';
import { applyRouteParams } from './routeParams';
import { createRowBuilder, uniqueEntries } from './rows';
import { useShareWord } from './useShareWord';
import { useVocabularyFilterGroups } from './useVocabularyFilterGroups';
import { useWordDeletes } from './useWordDeletes';
import { VocabularyTabView, type RowLabels, type WordActions, type WordPages, type WordSelection } from './VocabularyTabView';

/**
 * The collection tab: saved words, phrases and dialogues under one segment control. This part
 * reads the service, the stores and the address; the view lays them out and keeps the search.
 */
export function VocabularyTabScreen() {
  const navigate = useNavigate();
  const { t, i18n } = useTranslation('vocabulary');
  const [params, setParams] = useSearchParams();
  const location = useLocation();
  const [deck, setDeck] = useState<Deck>(() => rememberedDeck(location.state));
  const shownDeck = useRef(deck);
  shownDeck.current = deck;
  // The segment is kept in the history entry: coming back from a phrase or a dialogue opened on
  // its own screen finds the list it was opened from, not the words.
  const changeDeck = useCallback(
    (next: Deck) => {
      setDeck(next);
      void navigate({ pathname: location.pathname, search: location.search }, { replace: true, state: { deck: next } });
    },
    [navigate, location.pathname, location.search],
  );
  const [selectedWordId, setSelectedWordId] = useState<string | null>(null);
  const [pendingLexiconId, setPendingLexiconId] = useState<string | null>(null);
  const guide = useHelpGuide(VOCABULARY_TOUR_CODE);
  const refresh = usePullToRefresh();

  const filterActions = useVocabularyFilterStore(
    useShallow((state) => ({ reset: state.reset, addContextTag: state.addContextTag, toggleCefrLevel: state.toggleCefrLevel, setSource: state.setSource })),
  );
  const selection: WordSelection = useVocabularySelectionStore(
    useShallow((state) => ({
      active: state.isSelectionModeActive,
      ids: state.selectedCardIds,
      enter: state.enterSelectionMode,
      toggle: state.toggleCardSelection,
    })),
  );

  // Route parameters are acted on once, then taken out of the address.
  useEffect(() => {
    let chosen = shownDeck.current;
    const kept = applyRouteParams(params, {
      resetFilters: filterActions.reset,
      addContextTag: filterActions.addContextTag,
      toggleCefrLevel: filterActions.toggleCefrLevel,
      setSource: filterActions.setSource,
      setDeck: (next) => {
        chosen = next;
        setDeck(next);
      },
      selectWord: setSelectedWordId,
      lookUpLexiconId: setPendingLexiconId,
    });
    if (kept) setParams(kept, { replace: true, state: { deck: chosen } });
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
  const fetchNextPage = list.fetchNextPage;
  // Loading ahead never cancels a read of the list already running (a pull to refresh, a return
  // to the window): that read would then not happen, and the refresh would end on the old words.
  const loadNextPage = useCallback(() => void fetchNextPage({ cancelRefetch: false }), [fetchNextPage]);
  const words: WordPages = {
    rows: allRows,
    isPending: list.isPending,
    isError: list.isError,
    error: list.error,
    errorUpdateCount: list.errorUpdateCount,
    isRefetchError: list.isRefetchError,
    refetch: list.refetch,
    hasNextPage: list.hasNextPage,
    isFetchingNextPage: list.isFetchingNextPage,
    fetchNextPage: loadNextPage,
  };
  const { removeWord, deleteSelection, isBulkDeleting } = useWordDeletes();
  const shareWord = useShareWord();
  const actions: WordActions = useMemo(
    () => ({ removeWord, deleteSelection, isBulkDeleting, shareWord }),
    [removeWord, deleteSelection, isBulkDeleting, shareWord],
  );
  const labels: RowLabels = useMemo(() => ({ posFallback: t('card.posFallback'), select: t('card.swipe.select'), remove: t('card.swipe.remove') }), [t]);
  const { nativeLanguage, targetLanguage } = useLearningLanguages();

  return (
    <VocabularyTabView
      deck={deck}
      onDeckChange={changeDeck}
      selectedWordId={selectedWordId}
      onSelectWord={setSelectedWordId}
      words={words}
      groups={groups}
      onResetFilters={reset}
      totalWords={totalWords}
      selection={selection}
      actions={actions}
      labels={labels}
      nativeLanguage={nativeLanguage}
      targetLanguage={targetLanguage}
      guide={guide}
      refresh={refresh}
      navigate={navigate}
    />
  );
}

function rememberedDeck(state: unknown): Deck {
  const deck = typeof state === 'object' && state !== null && 'deck' in state ? state.deck : undefined;
  return isDeck(deck) ? deck : 'words';
}
