import type { PhraseReview } from '@/api/phrasebook';
import { useFigures } from '@/i18n';
import { colorAtOpacity } from '@/design';
import { LOG_BAR_AREA, logBarFractions } from './deckModel';

export interface PhraseLogBarsProps {
  reviews: readonly PhraseReview[];
  ink: string;
  danger: string;
}

/** One bar per review, as tall as its stability against the strongest review. */
export function PhraseLogBars({ reviews, ink, danger }: PhraseLogBarsProps) {
  const fractions = logBarFractions(reviews);
  const figures = useFigures();
  return (
    <div data-testid="phrase-log-bars">
      <div style={{ display: 'flex', alignItems: 'flex-end', gap: 5, height: LOG_BAR_AREA }}>
        {reviews.map((review, index) => (
          <span
            key={`${review.reviewedAt}-${index}`}
            data-testid="log-bar"
            data-correct={review.isCorrect ? 'true' : 'false'}
            style={{
              flex: 1,
              maxWidth: 44,
              height: LOG_BAR_AREA * (fractions[index] ?? 0),
              borderRadius: 3,
              background: review.isCorrect ? colorAtOpacity(ink, 0.85) : danger,
            }}
          />
        ))}
      </div>
      <div style={{ display: 'flex', gap: 5, marginTop: 4 }}>
        {reviews.map((review, index) => (
          <span
            key={`${review.reviewedAt}-n-${index}`}
            style={{ flex: 1, maxWidth: 44, textAlign: 'center', fontSize: 10, color: ink, opacity: 0.45 }}
          >
            {figures.number(index + 1)}
          </span>
        ))}
      </div>
    </div>
  );
}
