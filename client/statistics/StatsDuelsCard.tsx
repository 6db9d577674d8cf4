import { useTranslation } from 'react-i18next';
import type { DuelOutcome, DuelRow } from '@/api/practice';
import { useHover, useTapFeedback } from '@/components';
import { useTheme, type Theme } from '@/design';
import { formatNumber } from '@/i18n';
import { StatCard } from './StatCard';

export interface StatsDuelsCardProps {
  rows: readonly DuelRow[];
  loading: boolean;
  record: { wins: number; losses: number };
  onOpen: (sessionId: string) => void;
  onSend: () => void;
}

function outcomeTone(theme: Theme, outcome: DuelOutcome): string {
  switch (outcome) {
    case 'won':
    case 'drew':
      return theme.accentAt(0).fill;
    case 'lost':
      return theme.colors.danger;
    case 'waiting':
      return theme.colors.warning;
    default:
      return theme.colors.inkFaint;
  }
}

/** The score column: the pending form while the friend has not answered. */
export function duelScore(row: DuelRow, pending: (yours: number) => string, language: string): string {
  if (row.theirCorrect === null) return row.outcome === 'waiting' ? pending(row.yourCorrect ?? 0) : '—';
  return `${formatNumber(row.yourCorrect ?? 0, language)} – ${formatNumber(row.theirCorrect, language)}`;
}

function DuelLine({ row, onOpen }: { row: DuelRow; onOpen: () => void }) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('statistics');
  const tap = useTapFeedback();
  const { isHovered, onHoverIn, onHoverOut } = useHover();
  const name = row.opponentName ?? t('duels.sent');
  const noShow = row.outcome === 'noShow';
  const date = new Intl.DateTimeFormat(i18n.language, { day: '2-digit', month: 'short' }).format(row.createdAt);
  return (
    <button
      type="button"
      data-testid="duel-row"
      data-focus-ring="inset"
      onPointerDown={tap}
      onPointerEnter={onHoverIn}
      onPointerLeave={onHoverOut}
      onClick={onOpen}
      style={{
        display: 'flex',
        alignItems: 'center',
        gap: 8,
        width: '100%',
        padding: '8px 6px',
        border: 'none',
        borderBottom: `0.5px solid ${theme.colors.borderFaint}`,
        background: isHovered ? theme.colors.backgroundSunken : 'transparent',
        fontFamily: theme.fonts.base,
        cursor: 'pointer',
        textAlign: 'left',
      }}
    >
      <span style={{ width: 92, flexShrink: 0, fontSize: 12, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis', color: noShow ? theme.colors.inkMuted : theme.colors.ink }}>
        {name}
      </span>
      <span data-testid="duel-state" style={{ fontSize: 8.5, fontWeight: 900, letterSpacing: 1.3, color: outcomeTone(theme, row.outcome), whiteSpace: 'nowrap' }}>
        {t(`duels.state.${row.outcome}`).toLocaleUpperCase(i18n.language)}
      </span>
      <span style={{ flex: 1, textAlign: 'right', fontSize: 10, color: theme.colors.inkFaint, whiteSpace: 'nowrap' }}>{date}</span>
      <span
        data-testid="duel-score"
        style={{
          width: 52,
          flexShrink: 0,
          textAlign: 'right',
          fontSize: 13,
          fontWeight: noShow ? 400 : 900,
          color: noShow ? theme.colors.inkMuted : theme.colors.ink,
          whiteSpace: 'nowrap',
        }}
      >
        {duelScore(row, (yours) => t('duels.pending', { yours }), i18n.language)}
      </span>
    </button>
  );
}

/** The sent duels with the won–lost record, or the invitation to send one. */
export function StatsDuelsCard({ rows, loading, record, onOpen, onSend }: StatsDuelsCardProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('statistics');
  const accent = theme.accentAt(1).fill;
  const trailing =
    rows.length > 0 ? (
      <span style={{ display: 'flex', alignItems: 'baseline', gap: 6, fontFamily: theme.fonts.base }}>
        <span data-testid="duel-record" style={{ fontSize: 22, fontWeight: 900, color: theme.colors.ink, ...theme.engrave() }}>
          {t('duels.record', { wins: record.wins, losses: record.losses })}
        </span>
        <span style={{ fontSize: 10, color: theme.colors.inkFaint }}>{t('duels.recordCaption')}</span>
      </span>
    ) : undefined;
  return (
    <StatCard testId="duels-card" title={t('duels.title').toLocaleUpperCase(i18n.language)} trailing={trailing} style={{ flex: 1 }}>
      {!loading && rows.length === 0 ? (
        <div style={{ display: 'flex', flexDirection: 'column', alignItems: 'flex-start', gap: 12 }}>
          <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 12, lineHeight: '17px', color: theme.colors.inkMuted }}>{t('duels.empty')}</p>
          <button
            type="button"
            onClick={onSend}
            style={{
              padding: '9px 14px',
              borderRadius: 12,
              border: `2px solid ${accent}`,
              background: theme.colors.background,
              color: accent,
              fontFamily: theme.fonts.base,
              fontSize: 10,
              fontWeight: 900,
              letterSpacing: 1.5,
              cursor: 'pointer',
              boxShadow: `0 4px 0 ${accent}`,
            }}
          >
            {t('duels.sendCta').toLocaleUpperCase(i18n.language)}
          </button>
        </div>
      ) : loading && rows.length === 0 ? (
        <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 12, color: theme.colors.inkMuted }}>{t('duels.loading')}</p>
      ) : (
        <div style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none' }}>
          {rows.map((row) => (
            <DuelLine key={row.token} row={row} onOpen={() => onOpen(row.sourceExerciseSessionId)} />
          ))}
        </div>
      )}
    </StatCard>
  );
}
