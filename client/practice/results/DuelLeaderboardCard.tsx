import { useTranslation } from 'react-i18next';
import { formatNumber, formatPercent } from '@/i18n';
import type { LeaderboardEntry } from '@/api/practice';
import { Icon, withAlpha, useTheme } from '@/design';
import { cardBorderStyle, cardShadowStyle } from '../kit';

export interface DuelLeaderboardCardProps {
  leaderboard: readonly LeaderboardEntry[];
  isMe: (entry: LeaderboardEntry) => boolean;
}

export function DuelLeaderboardCard({ leaderboard, isMe }: DuelLeaderboardCardProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('practices');
  if (leaderboard.length === 0) {
    return (
      <p data-testid="leaderboard-empty" style={{ textAlign: 'center', opacity: 0.5, fontFamily: theme.fonts.base, color: theme.colors.ink }}>
        {t('leaderboard.empty')}
      </p>
    );
  }
  const rankColor = [theme.colors.warning, theme.accentAt(4).fill, theme.accentAt(2).fill];
  return (
    <div data-testid="duel-leaderboard">
      <div style={{ display: 'flex', alignItems: 'center', gap: 10, marginBottom: 10 }}>
        <span style={{ fontFamily: theme.fonts.base, fontSize: 10, fontWeight: 900, letterSpacing: 1.5, color: theme.colors.inkMuted, ...theme.emboss() }}>
          {t('leaderboard.title').toLocaleUpperCase(i18n.language)}
        </span>
        <span style={{ flex: 1, display: 'flex', flexDirection: 'column', gap: 2 }}>
          <span style={{ height: 1, background: withAlpha(theme.colors.ink, 0.16) }} />
          <span style={{ height: 1, background: theme.scheme === 'dark' ? theme.colors.inkMuted : theme.colors.inkFaint, opacity: 0.5 }} />
        </span>
      </div>
      <div style={{ borderRadius: 20, padding: 12, backgroundColor: theme.colors.background, ...cardBorderStyle(theme), ...cardShadowStyle(theme) }}>
        {leaderboard.map((entry, index) => {
          const me = isMe(entry);
          const top = index < 3 ? rankColor[index] : undefined;
          const initial = Array.from(entry.displayName.trim())[0]?.toLocaleUpperCase(i18n.language) ?? '?';
          return (
            <div key={`${entry.displayName}-${index}`}>
              <div
                data-testid="leaderboard-row"
                style={{
                  display: 'flex',
                  alignItems: 'center',
                  gap: 12,
                  padding: '8px',
                  borderRadius: me ? 12 : 0,
                  background: me ? withAlpha(theme.colors.ink, 0.06) : undefined,
                }}
              >
                <span style={{ width: 24, display: 'flex', justifyContent: 'center' }}>
                  {top ? (
                    <Icon name={index === 0 ? 'crown' : 'medal'} size={18} color={top} />
                  ) : (
                    <span style={{ fontFamily: theme.fonts.base, opacity: me ? 0.8 : 0.3, fontWeight: me ? 700 : 400 }}>{formatNumber(index + 1, i18n.language)}</span>
                  )}
                </span>
                <span
                  style={{
                    width: 34,
                    height: 34,
                    borderRadius: 17,
                    display: 'flex',
                    alignItems: 'center',
                    justifyContent: 'center',
                    fontFamily: theme.fonts.base,
                    background: me ? theme.colors.ink : theme.colors.backgroundRaised,
                    color: me ? theme.colors.background : theme.colors.ink,
                    border: `2px solid ${top ? withAlpha(top, 0.5) : theme.colors.inkFaint}`,
                  }}
                >
                  {initial}
                </span>
                <span
                  style={{
                    flex: 1,
                    minWidth: 0,
                    whiteSpace: 'nowrap',
                    overflow: 'hidden',
                    textOverflow: 'ellipsis',
                    fontFamily: theme.fonts.base,
                    fontWeight: me ? 700 : 600,
                    opacity: me ? 1 : 0.65,
                    color: theme.colors.ink,
                  }}
                >
                  {entry.displayName}
                  {entry.isCreator ? '  ★' : ''}
                  {me ? `  ${t('leaderboard.you')}` : ''}
                </span>
                <span style={{ fontFamily: theme.fonts.base, color: top ?? theme.colors.ink, opacity: top ? 1 : me ? 0.9 : 0.45 }}>
                  {formatPercent(entry.score, i18n.language)}
                </span>
              </div>
              {index < leaderboard.length - 1 ? <div style={{ height: 1, width: '50%', margin: '0 auto', background: theme.colors.borderFaint }} /> : null}
            </div>
          );
        })}
      </div>
    </div>
  );
}
