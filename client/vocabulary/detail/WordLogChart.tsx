import { useTranslation } from 'react-i18next';
import type { WordLog } from '@/api/practice/wordLogs';
import { formatNumber } from '@/i18n';
import { boxY, CHART_HEIGHT, chartDateLabel, chartRoom, pointXs, staircasePath } from './wordLogChart';

export interface WordLogChartProps {
  reviews: WordLog['reviews'];
  nextDueAt: string | null;
  ink: string;
  width: number;
}

/** The word's Leitner-box history: a staircase through the reviews and a dotted run to the next one. */
export function WordLogChart({ reviews, nextDueAt, ink, width }: WordLogChartProps) {
  const { i18n } = useTranslation();
  const room = chartRoom(width);
  const xs = pointXs(reviews.length, Boolean(nextDueAt), width);
  const stairs = staircasePath({ reviews }, xs);
  const last = reviews.length - 1;
  const lastReview = reviews[last];
  return (
    <svg data-testid="word-log-chart" width={width} height={CHART_HEIGHT} viewBox={`0 0 ${width} ${CHART_HEIGHT}`} aria-hidden>
      {[5, 4, 3, 2, 1].map((box) => (
        <g key={box}>
          <line x1={18} x2={room} y1={boxY(box)} y2={boxY(box)} stroke={ink} strokeOpacity={0.16} strokeWidth={1} />
          <text x={12} y={boxY(box) + 3} textAnchor="end" fontSize={9} fill={ink} fillOpacity={0.4}>
            {formatNumber(box, i18n.language)}
          </text>
        </g>
      ))}
      {stairs && <path d={stairs} fill="none" stroke={ink} strokeWidth={2.4} strokeLinejoin="miter" />}
      {nextDueAt && lastReview && (
        <>
          <line
            x1={xs[last]}
            x2={xs[last + 1]}
            y1={boxY(lastReview.leitnerBox)}
            y2={boxY(lastReview.leitnerBox)}
            stroke={ink}
            strokeOpacity={0.5}
            strokeWidth={1.6}
            strokeDasharray="2 6"
            strokeLinecap="round"
          />
          <circle cx={xs[last + 1]} cy={boxY(lastReview.leitnerBox)} r={4.4} fill="none" stroke={ink} strokeOpacity={0.55} strokeWidth={1.6} />
        </>
      )}
      {reviews.map((review, index) => {
        const x = xs[index] ?? 0;
        const y = boxY(review.leitnerBox);
        const marker =
          index === 0 ? (
            <rect x={x - 4} y={y - 4} width={8} height={8} fill={ink} />
          ) : review.isCorrect ? (
            <circle cx={x} cy={y} r={4.4} fill={ink} />
          ) : (
            <circle cx={x} cy={y} r={5} fill="none" stroke={ink} strokeWidth={2.4} strokeOpacity={0.85} />
          );
        return (
          <g key={`${review.reviewedAt}-${index}`} data-review={review.isCorrect ? 'correct' : 'missed'}>
            {marker}
            <text
              x={x}
              y={124}
              fontSize={9}
              textAnchor={index === 0 ? 'start' : 'middle'}
              fill={ink}
              fillOpacity={review.isCorrect ? 0.5 : 0.9}
            >
              {chartDateLabel(review.reviewedAt, index === 0 || index === last, i18n.language)}
            </text>
          </g>
        );
      })}
    </svg>
  );
}
