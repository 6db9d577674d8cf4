import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { apiClient } from '@/api/core';
import { toDuelRecord, toDuelRow, useSentChallenges } from '@/api/practice';
import { useExerciseStats, useVocabularyContextLabel, useVocabularyStats } from '@/api/vocabulary';
import {
  HelpGuideTour,
  LoadFailedState,
  anyLoadFailed,
  awaitingData,
  PuzzlePiece,
  PuzzleStage,
  STATISTICS_TOUR_CODE,
  STATISTICS_TOUR_STEPS,
  PullToRefresh,
  RefreshFailedNotice,
  useHelpGuide,
  usePullToRefresh,
  WaitingState,
} from '@/components';
import { Screen, ScreenScrollView, TABLET_PAGE_TOP_PADDING, useThemeLayout } from '@/design';
import { formatNumber } from '@/i18n';
import { TAB_BAR_HEIGHT } from '@/shell';
import { routeSegment } from '@/services/links';
import { useVocabularyFilterStore } from '@/stores';
import { filterByContext, filterByLevel, filterBySource } from './collectionFilters';
import { StatisticsBoard } from './StatisticsBoard';
import {
  cefrBands,
  exerciseTypeRates,
  formatAveragePerDay,
  statsContexts,
  type StatsContext,
} from './statisticsModel';

const KNOWN_TYPES = new Set([
  'Flashcard', 'MultipleChoice', 'Cloze', 'Hangman', 'LetterGrid', 'Matching', 'Puzzle', 'SynonymOppositeMatch',
  'Collocation', 'WordFamily', 'Register', 'OddOneOut', 'ParaphrasePick', 'SentenceBuilder',
]);

/** Opens the collection with the filter store set to what was pressed. */
function useCollectionOpeners() {
  const navigate = useNavigate();
  return {
    onSourcePress: (platform: string) => {
      filterBySource(useVocabularyFilterStore.getState(), platform);
      void navigate('/vocabularys');
    },
    onContextPress: (context: StatsContext) => {
      filterByContext(useVocabularyFilterStore.getState(), context);
      void navigate('/vocabularys');
    },
    onLevelPress: (level: string) => {
      filterByLevel(useVocabularyFilterStore.getState(), level);
      void navigate('/vocabularys');
    },
  };
}

/** The statistics tab: the collection and the practice record on one page. */
export function StatisticsScreen() {
  const { t, i18n } = useTranslation('statistics');
  const navigate = useNavigate();
  const { isTablet: wide } = useThemeLayout();
  const vocabulary = useVocabularyStats(apiClient);
  const exercise = useExerciseStats(apiClient);
  const challenges = useSentChallenges(apiClient, 10);
  const contextLabel = useVocabularyContextLabel(apiClient);
  const refresh = usePullToRefresh();
  const guide = useHelpGuide(STATISTICS_TOUR_CODE);
  const openers = useCollectionOpeners();

  const stats = vocabulary.data;
  const rows = useMemo(() => (challenges.data?.challenges ?? []).map(toDuelRow), [challenges.data]);
  const contexts = statsContexts(stats?.contextDistribution, (code) => contextLabel(code), t('contexts.other'));
  const types = exerciseTypeRates(exercise.data?.accuracyByType, (type) =>
    KNOWN_TYPES.has(type) ? t(`successRate.types.${type}`) : type,
  );
  const title = stats?.learnerTitle ? { label: stats.learnerTitle.code, level: stats.learnerTitle.cefrLevel } : undefined;
  const topInset = wide ? TABLET_PAGE_TOP_PADDING : 12;

  const loads = [vocabulary, exercise];
  // Until both records are in, the board is not drawn: its zeros and empty bands would read as
  // an empty collection.
  const board = anyLoadFailed(loads) ? (
    <LoadFailedState loads={loads} />
  ) : awaitingData(loads) ? (
    <WaitingState testId="statistics-waiting" />
  ) : (
    <StatisticsBoard
      wide={wide}
      summary={{
        words: stats?.totalWords ?? 0,
        thisWeek: `+${formatNumber(stats?.addedThisWeek ?? 0, i18n.language)}`,
        thisMonth: `+${formatNumber(stats?.addedThisMonth ?? 0, i18n.language)}`,
        avgPerDay: formatAveragePerDay(stats?.avgPerDay, i18n.language),
      }}
      sources={stats?.sourceDistribution ?? []}
      contexts={contexts}
      bands={cefrBands(stats?.cefrDistribution)}
      learnerTitle={title}
      trend={exercise.data?.accuracyTrend}
      types={types}
      overallAccuracy={exercise.data?.overallAccuracy ?? 0}
      duels={rows}
      duelsLoading={challenges.isLoading}
      duelRecord={toDuelRecord(rows)}
      onSourcePress={openers.onSourcePress}
      onContextPress={openers.onContextPress}
      onLevelPress={openers.onLevelPress}
      onDuelOpen={(sessionId) => void navigate(`/practice/${routeSegment(sessionId)}`)}
      onSendDuel={() => void navigate('/practices')}
      targetRef={guide.register('rates')}
    />
  );

  const notice = <RefreshFailedNotice loads={loads} style={{ marginBottom: 12 }} />;

  // Both layouts keep the tab bar's room at the bottom, with the top inset added below it.
  const bottom = `calc(${TAB_BAR_HEIGHT}px + env(safe-area-inset-bottom, 0px) + ${topInset}px)`;
  const padding = `${topInset}px 16px ${bottom}`;
  return (
    <Screen data-testid="statistics-screen">
      <PuzzleStage ready>
        {wide ? (
          <div style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column', padding, boxSizing: 'border-box', height: '100%' }}>
            {notice}
            <PuzzlePiece index={0} style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column' }}>
              {board}
            </PuzzlePiece>
          </div>
        ) : (
          <PullToRefresh control={refresh}>
          <ScreenScrollView
            ref={guide.scrollProps.ref}
            onScroll={guide.scrollProps.onScroll}
            extraBottomPadding={0}
            contentContainerStyle={{ padding }}
          >
            {notice}
            <PuzzlePiece index={0}>{board}</PuzzlePiece>
          </ScreenScrollView>
          </PullToRefresh>
        )}
      </PuzzleStage>
      <HelpGuideTour guide={guide} tour="statistics" steps={STATISTICS_TOUR_STEPS} />
    </Screen>
  );
}
