import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { PracticeWord } from '@/api/practice';
import { RuledText } from '@/components';
import { typography, useBoxSize } from '@/design';
import { BoardCard, useBoardAccent } from './BoardCard';
import { SCHEDULE_ROW_HEIGHT, visibleScheduleRows } from './boardValues';

const ACCENT = 3;

export interface ReviewQueueCardProps {
  words: readonly PracticeWord[];
  total: number;
  loading: boolean;
  style?: React.CSSProperties;
}

function sameLocalDay(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

export function ReviewQueueCard({ words, total, loading, style }: ReviewQueueCardProps) {
  const tone = useBoardAccent(ACCENT);
  const { t, i18n } = useTranslation('practices');
  const locale = i18n.language;
  const [uncovered, setUncovered] = useState<ReadonlySet<string>>(new Set());
  const { ref: listRef, size: listSize } = useBoxSize<HTMLDivElement>();
  const now = new Date();
  const shown = words.slice(0, visibleScheduleRows(listSize ? listSize.height : null));

  const dueLabel = (word: PracticeWord, isDue: boolean) => {
    if (isDue) {
      return (
        <span style={{ backgroundColor: tone.ink, color: tone.onInk, borderRadius: 999, padding: '2px 8px', fontSize: typography.size.micro, fontWeight: 900 }}>
          {t('board.schedule.now').toLocaleUpperCase(locale)}
        </span>
      );
    }
    const due = new Date(word.dueAt);
    const text = sameLocalDay(due, now)
      ? due.toLocaleTimeString(locale, { hour: '2-digit', minute: '2-digit' })
      : due.toLocaleDateString(locale, { day: '2-digit', month: 'short' });
    return <span style={{ fontSize: typography.size.micro, fontWeight: 700, opacity: 0.75, whiteSpace: 'nowrap' }}>{text}</span>;
  };

  return (
    <BoardCard
      accent={ACCENT}
      title={t('board.schedule.title').toLocaleUpperCase(locale)}
      testId="review-queue"
      trailing={total > 0 ? <span style={{ fontSize: typography.size.micro, fontWeight: 900 }}>{t('board.schedule.count', { count: total })}</span> : undefined}
      style={style}
    >
      <div ref={listRef} style={{ flex: 1, minHeight: 2 * SCHEDULE_ROW_HEIGHT, marginTop: 8, overflow: 'hidden' }}>
        {shown.length === 0 ? (
          <p style={{ margin: 0, fontSize: typography.size.caption, opacity: 0.75 }}>
            {loading ? t('board.schedule.loading') : t('board.schedule.empty')}
          </p>
        ) : (
          shown.map((word) => {
            const isDue = Date.parse(word.dueAt) <= now.getTime();
            const retired = word.leitnerBox >= 5;
            const hidden = isDue && !uncovered.has(word.vocabularyId);
            return (
              <div key={word.vocabularyId} data-testid="schedule-row" style={{ height: SCHEDULE_ROW_HEIGHT, display: 'flex', alignItems: 'center', gap: 8 }}>
                <span
                  style={{
                    fontSize: typography.size.micro,
                    fontWeight: 900,
                    border: `1px solid ${tone.withAlpha('66')}`,
                    borderRadius: 6,
                    padding: '1px 5px',
                    opacity: retired ? 0.55 : 1,
                  }}
                >
                  {t('board.schedule.box', { count: word.leitnerBox })}
                </span>
                <span style={{ flex: 1, minWidth: 0, overflow: 'hidden' }}>
                  {hidden ? (
                    <button
                      type="button"
                      aria-label={t('board.schedule.uncover')}
                      data-focus-ring="inset"
                      onClick={() => setUncovered((current) => new Set(current).add(word.vocabularyId))}
                      style={{ background: 'none', border: 'none', padding: 0, cursor: 'pointer' }}
                    >
                      <RuledText text={word.lemma} color={tone.ink} style={{ fontSize: 13.5, lineHeight: 18 }} />
                    </button>
                  ) : (
                    <span
                      style={{
                        display: 'block',
                        fontSize: 13.5,
                        fontWeight: 900,
                        letterSpacing: -0.2,
                        whiteSpace: 'nowrap',
                        overflow: 'hidden',
                        textOverflow: 'ellipsis',
                        fontStyle: isDue ? 'italic' : 'normal',
                        opacity: retired ? 0.5 : 1,
                        textDecoration: retired ? 'line-through' : 'none',
                      }}
                    >
                      {word.lemma}
                    </span>
                  )}
                </span>
                {dueLabel(word, isDue)}
              </div>
            );
          })
        )}
      </div>
    </BoardCard>
  );
}
