import { useTranslation } from 'react-i18next';
import type { ExerciseStats } from '@/api/vocabulary';
import { useBoxWidth, useTheme } from '@/design';
import { formatPercent } from '@/i18n';
import { StatCard } from './StatCard';
import { TREND_VIEW, rateOf, strongestAndWeakest, trendRuns, type ExerciseTypeRate } from './statisticsModel';

export interface QualityCardProps {
  trend: ExerciseStats['accuracyTrend'] | undefined;
  types: readonly ExerciseTypeRate[];
  overallAccuracy: number;
}

function RateColumn({ title, rows, color }: { title: string; rows: readonly ExerciseTypeRate[]; color: string }) {
  const theme = useTheme();
  const { i18n } = useTranslation();
  return (
    <div style={{ flex: 1, minWidth: 0 }} data-testid="rate-column">
      <div style={{ fontFamily: theme.fonts.base, fontSize: 8.5, fontWeight: 900, letterSpacing: 1.4, color: theme.colors.inkFaint, marginBottom: 4 }}>
        {title.toLocaleUpperCase(i18n.language)}
      </div>
      {rows.map((row) => (
        <div key={row.type} data-testid="rate-row" style={{ display: 'flex', gap: 6, fontFamily: theme.fonts.base, fontSize: 11, lineHeight: '17px' }}>
          <span style={{ flex: 1, minWidth: 0, color: theme.colors.inkMuted, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
            {row.label}
          </span>
          <span style={{ fontWeight: 900, color }}>{formatPercent(rateOf(row), i18n.language)}</span>
        </div>
      ))}
    </div>
  );
}

/** How well the learner answers: the accuracy trend and the best and weakest exercise types. */
export function QualityCard({ trend, types, overallAccuracy }: QualityCardProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('statistics');
  const { ref, width } = useBoxWidth<HTMLDivElement>();
  const { runs, last } = trendRuns(trend);
  const { strongest, weakest } = strongestAndWeakest(types);
  const line = theme.accentAt(0).fill;
  const trailing = (
    <span style={{ fontFamily: theme.fonts.base, fontSize: 12, fontWeight: 900, color: theme.colors.ink, ...theme.engrave() }}>
      {formatPercent(overallAccuracy, i18n.language)}
    </span>
  );
  return (
    <StatCard testId="quality-card" title={t('quality.title').toLocaleUpperCase(i18n.language)} trailing={trailing} style={{ flex: 1 }}>
      <div ref={ref} style={{ minHeight: 0 }}>
        {runs.length === 0 ? (
          <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 12, color: theme.colors.inkMuted }}>{t('quality.empty')}</p>
        ) : width ? (
          <svg
            data-testid="trend-chart"
            width={width}
            height={(width * TREND_VIEW.height) / TREND_VIEW.width}
            viewBox={`0 0 ${TREND_VIEW.width} ${TREND_VIEW.height}`}
            style={{ display: 'block' }}
            aria-hidden
          >
            {[0, 1, 2, 3].map((k) => {
              const y = TREND_VIEW.bottom - (100 * k) / 3;
              return <line key={k} x1={TREND_VIEW.left} x2={TREND_VIEW.right} y1={y} y2={y} stroke={theme.colors.ink} strokeOpacity={0.09} strokeWidth={1} />;
            })}
            {runs.map((run) => (
              <polyline
                key={`${run[0]?.x}`}
                data-testid="trend-run"
                points={run.map((point) => `${point.x},${point.y}`).join(' ')}
                fill="none"
                stroke={line}
                strokeWidth={2}
                strokeLinejoin="round"
                strokeLinecap="round"
              />
            ))}
            {last ? <circle data-testid="trend-dot" cx={last.x} cy={last.y} r={4} fill={line} stroke={theme.colors.background} strokeWidth={2} /> : null}
          </svg>
        ) : null}
      </div>
      {strongest.length > 0 ? (
        <div style={{ display: 'flex', gap: 18, marginTop: 12 }}>
          <RateColumn title={t('quality.strongest')} rows={strongest} color={theme.colors.positive} />
          <RateColumn title={t('quality.weakest')} rows={weakest} color={theme.colors.warning} />
        </div>
      ) : null}
    </StatCard>
  );
}

