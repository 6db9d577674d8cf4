import { useTranslation } from 'react-i18next';
import { Spinner, typography } from '@/design';
import { BoardCard, useBoardAccent } from '../BoardCard';

export interface ChallengeCardProps {
  latest: { itemCount: number; correct: number | null } | null;
  sending: boolean;
  onSend: () => void;
  onPress: () => void;
  style?: React.CSSProperties;
}

const ACCENT = 1;

export function ChallengeCard({ latest, sending, onSend, onPress, style }: ChallengeCardProps) {
  const tone = useBoardAccent(ACCENT);
  const { t, i18n } = useTranslation('practices');
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);
  const body = !latest
    ? t('board.challenge.none')
    : latest.correct === null
      ? t('board.challenge.body', { count: latest.itemCount })
      : t('board.challenge.bodyScored', { count: latest.itemCount, correct: latest.correct });
  return (
    <BoardCard
      accent={ACCENT}
      title={upper(t('board.challenge.title'))}
      onPress={onPress}
      accessibilityHint={t('board.challenge.pick')}
      testId="challenge-card"
      style={{ padding: '20px 22px', gap: 10, ...style }}
    >
      <p style={{ margin: 0, fontSize: 20, lineHeight: '25px', fontWeight: 900, letterSpacing: -0.3, whiteSpace: 'pre-line' }}>
        {t('board.challenge.headline')}
      </p>
      <p style={{ margin: 0, fontSize: typography.size.caption }}>{body}</p>
      {latest && (
        <button
          type="button"
          disabled={sending}
          data-testid="invite-duel"
          onClick={(event) => {
            event.stopPropagation();
            onSend();
          }}
          style={{
            marginTop: 13,
            borderRadius: 12,
            border: 'none',
            padding: '12px 16px',
            backgroundColor: tone.ink,
            color: tone.onInk,
            fontFamily: 'inherit',
            fontSize: typography.size.caption,
            fontWeight: 900,
            letterSpacing: 1.2,
            cursor: sending ? 'default' : 'pointer',
            display: 'flex',
            alignItems: 'center',
            justifyContent: 'center',
            gap: 8,
          }}
        >
          {sending && <Spinner size={12} color={tone.onInk} />}
          {upper(t('board.challenge.cta'))}
        </button>
      )}
      <p style={{ margin: 0, fontSize: 10.5, opacity: 0.72 }}>{t('board.challenge.note')}</p>
      <div style={{ border: `1px dashed ${tone.withAlpha('66')}`, borderRadius: 8, padding: '6px 10px', display: 'flex', gap: 8, alignItems: 'center', fontSize: typography.size.micro }}>
        <span style={{ fontWeight: 900 }}>!</span>
        <span style={{ minWidth: 0 }}>
          <b style={{ fontWeight: 900 }}>{t('board.challenge.ttlHours')}</b> {t('board.challenge.ttlRest')}
        </span>
      </div>
    </BoardCard>
  );
}
