import { useCallback, useEffect, useMemo, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useAuthStore } from '@/api/auth';
import { apiClient } from '@/api/core';
import {
  useExerciseStats,
  useMotivations,
  useTodayVocabulary,
  useVocabularyContextLabel,
  useVocabularyStats,
} from '@/api/vocabulary';
import {
  HOME_TOUR_CODE,
  HOME_TOUR_STEPS,
  HelpGuideTour,
  LoadFailedState,
  anyLoadFailed,
  awaitingData,
  PuzzlePiece,
  PuzzleStage,
  PullToRefresh,
  RefreshFailedNotice,
  TAB_STEP_KEYS,
  WaitingState,
  useHelpGuide,
  usePullToRefresh,
  type TourStep,
} from '@/components';
import { PHONE_PAGE_TOP_TRIM, Screen, ScreenScrollView, useThemeLayout, useWindowSize } from '@/design';
import { routeSegment } from '@/services/links';
import { resolveTabItemRect, toGreetingCase } from '@/shell';
import { AddedTodayStrip } from './AddedTodayStrip';
import { ContextSection } from './ContextSections';
import { DashboardBento } from './DashboardBento';
import {
  DASHBOARD_SECTION_GAP,
  FALLBACK_MOTIVATION_KEYS,
  buildWeekdayLabeller,
  deriveDashboard,
  overviewInputs,
  statisticsInputs,
} from './dashboardModel';
import { LevelSection } from './LevelSections';
import { OverviewCard } from './OverviewCards';
import { StatisticsCards } from './StatisticsCards';

const NARROW_INSET = 12;

/** The home tour; with no words its last two steps explain the empty sections instead. */
export function homeTourSteps(hasNoWords: boolean): readonly TourStep[] {
  if (!hasNoWords) return HOME_TOUR_STEPS;
  return HOME_TOUR_STEPS.map((step) =>
    step === 'context' ? { key: 'context', copy: 'contextEmpty' } : step === 'levels' ? { key: 'levels', copy: 'levelsEmpty' } : step,
  );
}

/** The home tab: today's words, the week and level, the collection's numbers, its subjects and levels. */
export function DashboardScreen() {
  const { t, i18n } = useTranslation('dashboard');
  const language = i18n.language;
  const navigate = useNavigate();
  const layout = useThemeLayout();
  const wide = layout.isTablet;
  const window = useWindowSize();
  const user = useAuthStore((state) => state.user);
  const vocabularyStats = useVocabularyStats(apiClient);
  const exerciseStats = useExerciseStats(apiClient);
  const today = useTodayVocabulary(apiClient);
  const motivations = useMotivations(apiClient, language);
  const contextLabel = useVocabularyContextLabel(apiClient);
  const refresh = usePullToRefresh();
  const guide = useHelpGuide(HOME_TOUR_CODE);
  const weekdayLabeller = useMemo(() => buildWeekdayLabeller(language), [language]);

  const fallbackMotivations = useMemo(() => FALLBACK_MOTIVATION_KEYS.map((key) => t(key)), [t]);
  const values = deriveDashboard({
    vocabularyStats: vocabularyStats.data,
    exerciseStats: exerciseStats.data,
    todayWords: today.data,
    motivations: motivations.data,
    contextLabel: (code) => contextLabel(code),
    fallbackMotivations,
  });
  const todayWords = today.data ?? [];
  const userName = user?.name ? toGreetingCase(user.name, language) : t('overview.defaultName');
  const loads = [vocabularyStats, exerciseStats, today];
  const failed = anyLoadFailed(loads);
  // Until every number is in, none is drawn.
  const waiting = awaitingData(loads);

  const openWordDetail = useCallback((id: string) => void navigate(`/vocabulary/${routeSegment(id)}`), [navigate]);
  const openWordInTab = useCallback((id: string) => void navigate(`/vocabularys?${new URLSearchParams({ wordId: id }).toString()}`), [navigate]);
  const openQuickPractice = useCallback(() => void navigate('/practice/quick'), [navigate]);
  const openStatistics = useCallback(() => void navigate('/statistics'), [navigate]);
  const openLevel = useCallback(
    (code: string) => void navigate(`/vocabularys?${new URLSearchParams({ cefrLevel: code }).toString()}`),
    [navigate],
  );

  // The phone's tab bar is drawn by the shell: its steps are placed from the bar's geometry.
  const { isVisible, setRect } = guide;
  useEffect(() => {
    if (wide || !isVisible) return;
    TAB_STEP_KEYS.forEach((key, index) => setRect(key, resolveTabItemRect(window.width, window.height, 0, index)));
  }, [wide, isVisible, setRect, window.width, window.height]);

  const scrollRef = useRef<HTMLDivElement | null>(null);
  const attachScroll = useCallback(
    (element: HTMLDivElement | null) => {
      scrollRef.current = element;
      guide.scrollProps.ref(element);
    },
    [guide.scrollProps],
  );

  const shared = {
    words: todayWords,
    onQuickStartPress: openQuickPractice,
  };

  return (
    <Screen
      data-testid="dashboard-screen"
      edges={wide ? ['top', 'left', 'right'] : ['left', 'right']}
      style={wide ? undefined : { paddingTop: `max(calc(env(safe-area-inset-top, 0px) - ${PHONE_PAGE_TOP_TRIM}px), 0px)` }}
    >
      <PullToRefresh control={refresh}>
      <ScreenScrollView
        ref={attachScroll}
        onScroll={guide.scrollProps.onScroll}
        extraBottomPadding={wide ? 16 : 92}
        contentContainerStyle={wide ? { minHeight: '100%', boxSizing: 'border-box' } : undefined}
      >
        {failed ? (
          <LoadFailedState loads={loads} />
        ) : waiting ? (
          <WaitingState testId="dashboard-waiting" />
        ) : (
        <PuzzleStage>
          {wide ? (
            <DashboardBento
              values={values}
              todayWords={todayWords}
              userName={userName}
              getDayLabel={weekdayLabeller}
              onWordPress={openWordInTab}
              onQuickStartPress={openQuickPractice}
              onOverviewPress={openStatistics}
              notice={<RefreshFailedNotice loads={loads} />}
              onLevelPress={openLevel}
              registerTourTarget={guide.register}
              measureTourTarget={guide.measure}
            />
          ) : (
            <div style={{ padding: `0 ${NARROW_INSET}px`, paddingTop: 12 }}>
              <RefreshFailedNotice loads={loads} style={{ marginBottom: 12 }} />
              <PuzzlePiece index={0}>
                <div ref={guide.register('capture')} style={{ marginBottom: -20 }}>
                  <AddedTodayStrip
                    {...shared}
                    onWordPress={openWordDetail}
                    quickPracticeRemaining={values.quickPracticeRemaining}
                  />
                </div>
              </PuzzlePiece>
              <PuzzlePiece index={1} style={{ marginTop: DASHBOARD_SECTION_GAP }}>
                <div ref={guide.register('overview')}>
                  <OverviewCard
                    userName={userName}
                    {...overviewInputs(values)}
                    onPress={openStatistics}
                    availableWidth={Math.min(window.width, 700) - 2 * NARROW_INSET}
                    getDayLabel={weekdayLabeller}
                  />
                </div>
              </PuzzlePiece>
              <PuzzlePiece index={2} style={{ marginTop: DASHBOARD_SECTION_GAP }}>
                <div ref={guide.register('stats')}>
                  <StatisticsCards {...statisticsInputs(values)} />
                </div>
              </PuzzlePiece>
              <PuzzlePiece index={3} style={{ marginTop: DASHBOARD_SECTION_GAP }}>
                <div ref={guide.register('context')}>
                  <ContextSection contexts={values.topContexts} />
                </div>
              </PuzzlePiece>
              <PuzzlePiece index={4} style={{ marginTop: DASHBOARD_SECTION_GAP }}>
                <div ref={guide.register('levels')}>
                  <LevelSection levels={values.narrowLevels} onLevelPress={openLevel} />
                </div>
              </PuzzlePiece>
            </div>
          )}
        </PuzzleStage>
        )}
      </ScreenScrollView>
      </PullToRefresh>
      {waiting ? null : <HelpGuideTour guide={guide} tour="home" steps={homeTourSteps(values.hasNoWords)} />}
    </Screen>
  );
}
