import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import { toDuelRecord, type DuelRow } from '@/api/practice';
import { typography, useBoxSize } from '@/design';
import { BoardCard, useBoardAccent } from '../BoardCard';

export const DUEL_ROW_HEIGHT = 46;
const MAX_DOTTED_ROWS = 14;
const DOTS_IDLE_MS = 900;

export interface DuelsCardProps {
  rows: readonly DuelRow[];
  total: number;
  loading: boolean;
  onOpen: (sourceExerciseSessionId: string) => void;
  style?: React.CSSProperties;
}

/** Which row the scroll has reached, for the dots beside a list that overflows. */
export function currentDuelRow(scrollTop: number, rowCount: number): number {
  return Math.min(Math.max(Math.round(scrollTop / DUEL_ROW_HEIGHT), 0), Math.max(rowCount - 1, 0));
}

export function DuelsCard({ rows, total, loading, onOpen, style }: DuelsCardProps) {
  const tone = useBoardAccent(0);
  const { t, i18n } = useTranslation('practices');
  const locale = i18n.language;
  const { ref: areaRef, size: area } = useBoxSize<HTMLDivElement>();
  const [scrollTop, setScrollTop] = useState(0);
  const [dotsVisible, setDotsVisible] = useState(false);
  const fadeTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => {
    if (fadeTimer.current) clearTimeout(fadeTimer.current);
  }, []);

  const record = toDuelRecord(rows);
  const showsDots = area !== undefined && rows.length * DUEL_ROW_HEIGHT > area.height + 1 && rows.length <= MAX_DOTTED_ROWS;
  const current = currentDuelRow(scrollTop, rows.length);
  const onScroll = (event: React.UIEvent<HTMLDivElement>) => {
    setScrollTop(event.currentTarget.scrollTop);
    setDotsVisible(true);
    if (fadeTimer.current) clearTimeout(fadeTimer.current);
    fadeTimer.current = setTimeout(() => setDotsVisible(false), DOTS_IDLE_MS);
  };
  const date = (instant: Date) => instant.toLocaleDateString(locale, { day: '2-digit', month: '2-digit' });

  return (
    <BoardCard
      accent={0}
      title={t('board.duels.title').toLocaleUpperCase(locale)}
      testId="duels-card"
      trailing={rows.length > 0 ? <span style={{ fontSize: typography.size.caption, fontWeight: 900 }} data-testid="duel-record">{t('board.duels.record', { wins: record.wins, losses: record.losses })}</span> : undefined}
      style={{ ...style, minHeight: 0 }}
    >
      {rows.length === 0 ? (
        <p style={{ margin: '8px 0 0', fontSize: typography.size.caption }}>{loading ? t('board.duels.loading') : t('board.duels.empty')}</p>
      ) : (
        <div style={{ flex: 1, minHeight: Math.min(rows.length, 3) * DUEL_ROW_HEIGHT, display: 'flex', gap: 6, marginTop: 6 }}>
          <div ref={areaRef} onScroll={onScroll} style={{ flex: 1, overflowY: 'auto', scrollbarWidth: 'none', minWidth: 0 }}>
            {rows.map((row) => (
              <button
                key={row.token}
                type="button"
                data-testid="duel-row"
                data-focus-ring="inset"
                onClick={() => onOpen(row.sourceExerciseSessionId)}
                style={{
                  width: '100%',
                  height: DUEL_ROW_HEIGHT,
                  display: 'flex',
                  alignItems: 'center',
                  gap: 8,
                  background: 'none',
                  border: 'none',
                  borderBottom: `1px solid ${tone.withAlpha('22')}`,
                  color: 'inherit',
                  fontFamily: 'inherit',
                  padding: 0,
                  textAlign: 'left',
                  cursor: 'pointer',
                }}
              >
                <span style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: 2 }}>
                  <span style={{ fontSize: 13.5, fontWeight: 900, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
                    {row.opponentName ?? t('board.duels.sent')}
                    {row.otherOpponentCount > 0 ? t('board.duels.andOthers', { count: row.otherOpponentCount }) : ''}
                  </span>
                  <span style={{ fontSize: 10, letterSpacing: 1.1, opacity: 0.6, whiteSpace: 'nowrap' }}>
                    {`${date(row.createdAt)} · ${t('board.duels.questions', { count: row.itemCount })}`}
                  </span>
                </span>
                {row.outcome === 'waiting' || row.outcome === 'noShow' ? (
                  <span style={{ fontSize: 10, fontWeight: 900, opacity: 0.5, whiteSpace: 'nowrap' }} data-testid="duel-status">
                    {t(row.outcome === 'waiting' ? 'board.duels.waiting' : 'board.duels.noAnswer').toLocaleUpperCase(locale)}
                  </span>
                ) : (
                  <span style={{ fontSize: 13, fontWeight: 900, opacity: row.outcome === 'lost' ? 0.55 : 1, whiteSpace: 'nowrap' }} data-testid="duel-score">
                    {`${formatNumber(row.yourCorrect ?? 0, locale)} – ${formatNumber(row.theirCorrect ?? 0, locale)}`}
                  </span>
                )}
              </button>
            ))}
          </div>
          {showsDots && (
            <div
              aria-hidden
              style={{
                display: 'flex',
                flexDirection: 'column',
                justifyContent: 'center',
                gap: 3,
                opacity: dotsVisible ? 1 : 0,
                transition: `opacity ${dotsVisible ? 120 : 320}ms`,
              }}
            >
              {rows.map((row, index) => (
                <span
                  key={row.token}
                  style={{ width: 3, height: index === current ? 14 : 6, borderRadius: 2, backgroundColor: tone.ink, opacity: index === current ? 0.95 : 0.22 }}
                />
              ))}
            </div>
          )}
        </div>
      )}
      {total > rows.length && (
        <p style={{ margin: '6px 0 0', fontSize: typography.size.micro, opacity: 0.7 }}>{t('board.duels.more', { count: total - rows.length })}</p>
      )}
    </BoardCard>
  );
}
