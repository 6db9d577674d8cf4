import type { ReactNode } from 'react';
import type { TodayVocabulary } from '@/api/vocabulary';
import { PuzzlePiece } from '@/components';
import { TABLET_PAGE_TOP_PADDING, useBoxSize, useThemeLayout, useWindowSize } from '@/design';
import { RAIL_WIDTH } from '@/shell';
import { AddedTodayCard } from './AddedTodayCard';
import { ContextBento } from './ContextSections';
import { overviewInputs, statisticsInputs, type DashboardValues } from './dashboardModel';
import { LevelBento } from './LevelSections';
import { WideOverviewCard } from './OverviewCards';
import { WideStatisticsCards } from './StatisticsCards';

export interface DashboardBentoProps {
  values: DashboardValues;
  todayWords: readonly TodayVocabulary[];
  userName: string;
  getDayLabel: ((day: string) => string) | undefined;
  onWordPress: (id: string) => void;
  onQuickStartPress: () => void;
  onOverviewPress: () => void;
  onLevelPress: (code: string) => void;
  registerTourTarget: (key: string) => (element: HTMLElement | null) => void;
  measureTourTarget: (key: string) => () => void;
  /** Drawn above the cards: says when a refresh of them failed. */
  notice?: ReactNode;
}

/** Below this window height the columns sit closer. */
const SHORT_WINDOW_HEIGHT = 1024;

/** The wide dashboard: tiles arranged by the window's shape. */
export function DashboardBento({
  values,
  todayWords,
  userName,
  getDayLabel,
  onWordPress,
  onQuickStartPress,
  onOverviewPress,
  onLevelPress,
  registerTourTarget,
  notice,
}: DashboardBentoProps) {
  const layout = useThemeLayout();
  const window = useWindowSize();
  const { ref, size } = useBoxSize<HTMLDivElement>();
  const inset = layout.pageHorizontalPadding;
  // The padded box's content width; before it is measured, the window less the rail and the insets.
  const contentWidth = size?.width ?? window.width - RAIL_WIDTH - 2 * inset;
  const short = window.height < SHORT_WINDOW_HEIGHT;
  const landscape = window.width > window.height;
  const columnGap = short ? 20 : 24;

  const overview = (availableWidth: number) => (
    <PuzzlePiece index={0}>
      <div ref={registerTourTarget('overview')}>
        <WideOverviewCard
          userName={userName}
          {...overviewInputs(values)}
          onPress={onOverviewPress}
          availableWidth={availableWidth}
          getDayLabel={getDayLabel}
        />
      </div>
    </PuzzlePiece>
  );
  const statistics = (
    <PuzzlePiece index={1}>
      <div ref={registerTourTarget('stats')}>
        <WideStatisticsCards {...statisticsInputs(values)} />
      </div>
    </PuzzlePiece>
  );
  const addedToday = (fill: boolean) => (
    <PuzzlePiece index={2} style={fill ? { height: '100%' } : undefined}>
      <div ref={registerTourTarget('capture')} style={fill ? { height: '100%' } : undefined}>
        <AddedTodayCard
          words={todayWords}
          onWordPress={onWordPress}
          onQuickStartPress={onQuickStartPress}
          fill={fill}
          motivations={values.motivationLines}
        />
      </div>
    </PuzzlePiece>
  );

  return (
    <div
      ref={ref}
      data-testid="dashboard-bento"
      data-arrangement={landscape ? 'landscape' : 'portrait'}
      style={{ padding: `${TABLET_PAGE_TOP_PADDING}px ${inset}px 0`, display: 'flex', flexDirection: 'column', gap: 16 }}
    >
      {notice}
      {landscape ? (
        <div style={{ display: 'flex', gap: 16 }}>
          <div style={{ flex: 2, display: 'flex', flexDirection: 'column', gap: columnGap, minWidth: 0 }}>
            {overview((2 * (contentWidth - 16)) / 3.25)}
            {statistics}
          </div>
          <div style={{ flex: 1.25, minWidth: 0 }}>{addedToday(true)}</div>
        </div>
      ) : (
        <>
          {overview(contentWidth)}
          <div style={{ display: 'flex', gap: 16, marginTop: columnGap - 16 }}>
            <div style={{ flex: 2, minWidth: 0 }}>{statistics}</div>
            <div style={{ flex: 1.25, minWidth: 0 }}>{addedToday(false)}</div>
          </div>
        </>
      )}
      <div style={{ display: 'flex', gap: 16 }}>
        <PuzzlePiece index={3} style={{ flex: 2, minWidth: 0 }}>
          <div ref={registerTourTarget('context')}>
            <ContextBento contexts={values.topContexts} />
          </div>
        </PuzzlePiece>
        <PuzzlePiece index={4} style={{ flex: 1.25, minWidth: 0 }}>
          <div ref={registerTourTarget('levels')}>
            <LevelBento levels={values.wideLevels} onLevelPress={onLevelPress} />
          </div>
        </PuzzlePiece>
      </div>
    </div>
  );
}
