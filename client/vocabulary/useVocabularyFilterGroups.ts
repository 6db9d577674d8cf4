import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useShallow } from 'zustand/react/shallow';
import { apiClient } from '@/api/core';
import { useVocabularyContextLabel, useVocabularyStats } from '@/api/vocabulary';
import { useTapFeedback } from '@/components';
import { useVocabularyFilterStore } from '@/stores';
import { buildFilterGroups } from './filterGroups';

/** The tab's filter groups, the store's reset and the bank's word count (once the statistics load). */
export function useVocabularyFilterGroups() {
  const { t, i18n } = useTranslation('vocabulary');
  const store = useVocabularyFilterStore(
    useShallow((state) => ({
      cefrLevels: state.cefrLevels,
      contextTags: state.contextTags,
      dateRange: state.dateRange,
      source: state.source,
      memory: state.memory,
      toggleCefrLevel: state.toggleCefrLevel,
      addContextTag: state.addContextTag,
      removeContextTag: state.removeContextTag,
      setDateRange: state.setDateRange,
      setSource: state.setSource,
      setMemory: state.setMemory,
      reset: state.reset,
    })),
  );
  const { data: stats } = useVocabularyStats(apiClient);
  const contextLabel = useVocabularyContextLabel(apiClient);
  const [showAllContexts, setShowAllContexts] = useState(false);
  const tap = useTapFeedback();
  const language = i18n.language;

  const groups = useMemo(
    () =>
      buildFilterGroups({
        filters: store,
        actions: store,
        stats,
        contextLabel: (tag) => contextLabel(tag),
        showAllContexts,
        onShowAllContexts: () => setShowAllContexts(true),
        translate: (key) => t(key),
        interfaceLanguage: language,
        onPressIn: tap,
      }),
    [store, stats, contextLabel, showAllContexts, t, language, tap],
  );
  return { groups, reset: store.reset, totalWords: stats?.totalWords };
}
