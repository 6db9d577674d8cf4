import type { Ref } from 'react';
import { useTranslation } from 'react-i18next';
import type { DuelRow } from '@/api/practice';
import type { ExerciseStats } from '@/api/vocabulary';
import { formatNumber } from '@/i18n';
import { LevelCard } from './LevelCard';
import { OriginCard } from './OriginCard';
import { QualityCard } from './QualityCard';
import { StatsDuelsCard } from './StatsDuelsCard';
import { SummaryTile } from './SummaryTile';
import type { CefrBand, ExerciseTypeRate, StatsContext } from './statisticsModel';

export interface StatisticsSummary {
  /** How many words the learner has: its label takes the plural form for it. */
  words: number;
  thisWeek: string;
  thisMonth: string;
  avgPerDay: string;
}

export interface StatisticsBoardProps {
  wide: boolean;
  summary: StatisticsSummary;
  sources: ReadonlyArray<{ platform: string; count: number }>;
  contexts: readonly StatsContext[];
  bands: readonly CefrBand[];
  learnerTitle: { label: string; level: string } | undefined;
  trend: ExerciseStats['accuracyTrend'] | undefined;
  types: readonly ExerciseTypeRate[];
  overallAccuracy: number;
  duels: readonly DuelRow[];
  duelsLoading: boolean;
  duelRecord: { wins: number; losses: number };
  onSourcePress: (platform: string) => void;
  onContextPress: (context: StatsContext) => void;
  onLevelPress: (level: string) => void;
  onDuelOpen: (sessionId: string) => void;
  onSendDuel: () => void;
  targetRef?: Ref<HTMLDivElement>;
}

/** The statistics page's body: one column when narrow, a grid filling the page when wide. */
export function StatisticsBoard(props: StatisticsBoardProps) {
  const { t, i18n } = useTranslation('statistics');
  const { wide } = props;
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);
  const { words } = props.summary;
  const summary = (
    <div style={{ display: 'flex', gap: 12 }}>
      <SummaryTile wide={wide} value={formatNumber(words, i18n.language)} label={upper(t('summary.words', { count: words }))} />
      <SummaryTile wide={wide} value={props.summary.thisWeek} label={upper(t('summary.thisWeek'))} accent />
      <SummaryTile wide={wide} value={props.summary.thisMonth} label={upper(t('summary.thisMonth'))} accent />
      <SummaryTile wide={wide} value={props.summary.avgPerDay} label={upper(t('summary.avgPerDay'))} />
    </div>
  );
  const origin = (
    <OriginCard sources={props.sources} contexts={props.contexts} onSourcePress={props.onSourcePress} onContextPress={props.onContextPress} />
  );
  const quality = <QualityCard trend={props.trend} types={props.types} overallAccuracy={props.overallAccuracy} />;
  const level = <LevelCard bands={props.bands} wordCount={props.summary.words} learnerTitle={props.learnerTitle} onLevelPress={props.onLevelPress} />;
  const duels = (
    <StatsDuelsCard rows={props.duels} loading={props.duelsLoading} record={props.duelRecord} onOpen={props.onDuelOpen} onSend={props.onSendDuel} />
  );
  if (!wide) {
    return (
      <div ref={props.targetRef} data-testid="statistics-board" style={{ display: 'flex', flexDirection: 'column', gap: 12 }}>
        {summary}
        {origin}
        {quality}
        {level}
        {duels}
      </div>
    );
  }
  return (
    <div ref={props.targetRef} data-testid="statistics-board" style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column', gap: 14 }}>
      {summary}
      <div style={{ flex: 1.35, minHeight: 0, display: 'flex', gap: 14 }}>
        {origin}
        {quality}
      </div>
      <div style={{ flex: 1, minHeight: 0, display: 'flex', gap: 14 }}>
        {level}
        {duels}
      </div>
    </div>
  );
}
