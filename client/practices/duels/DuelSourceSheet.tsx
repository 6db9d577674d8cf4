import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import type { PracticeSessionRow } from '@/api/practice';
import { AppBottomSheet, Icon, typography, useTheme, useThemeLayout, useWindowSize } from '@/design';
import { useBoardAccent } from '../BoardCard';
import { pickerScore } from './pickerScore';
import { SheetHeader } from './SheetHeader';

export interface DuelSourceSheetProps {
  visible: boolean;
  onClose: () => void;
  sessions: readonly PracticeSessionRow[];
  expiredSessionIds: ReadonlySet<string>;
  onPick: (sessionId: string) => void;
  bottomInset: number;
}

function PickerRow({ session, expired, onPick }: { session: PracticeSessionRow; expired: boolean; onPick: () => void }) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('practices');
  const locale = i18n.language;
  const { correct, ratio, accent } = pickerScore(session.totalScore, session.itemCount);
  const tone = useBoardAccent(accent);
  const stamp = theme.shade(theme.accentAt(7).fill, 0.68);
  const created = new Date(session.createdAt).toLocaleDateString(locale, { day: '2-digit', month: 'short' });
  return (
    <button
      type="button"
      disabled={expired}
      onClick={onPick}
      data-testid="duel-source-row"
      data-expired={expired || undefined}
      style={{
        ...theme.cardSurface(5, expired),
        position: 'relative',
        width: '100%',
        borderRadius: 14,
        padding: '13px 14px',
        display: 'flex',
        alignItems: 'center',
        gap: 12,
        opacity: expired ? 0.55 : 1,
        color: theme.colors.ink,
        fontFamily: theme.fonts.base,
        textAlign: 'left',
        cursor: expired ? 'default' : 'pointer',
        overflow: 'hidden',
      }}
    >
      <span style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: 5 }}>
        <span style={{ fontSize: typography.size.body, fontWeight: 900, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis', ...theme.engrave() }}>
          {session.words.length > 0 ? session.words.join(' · ') : t('board.challenge.untitled')}
        </span>
        <span style={{ fontSize: typography.size.micro, display: 'flex', alignItems: 'center', gap: 4, whiteSpace: 'nowrap' }}>
          {`${created} · ${t('board.duels.questions', { count: session.itemCount })}`}
          {session.hasChallenge && !expired && (
            <>
              <Icon name="paper-plane" size={10} color={theme.colors.ink} />
              {t('board.challenge.alreadySent').toLocaleUpperCase(locale)}
            </>
          )}
        </span>
        <span style={{ display: 'block', height: 5, backgroundColor: theme.colors.backgroundSunken }}>
          <span style={{ display: 'block', height: 5, width: `${Math.round(ratio * 100)}%`, backgroundColor: tone.fill }} />
        </span>
      </span>
      {correct !== null && (
        <span style={{ display: 'flex', flexDirection: 'column', alignItems: 'flex-end', whiteSpace: 'nowrap' }}>
          <span data-testid="picker-correct" style={{ fontSize: 26, lineHeight: 1.1, fontWeight: 900, ...theme.engrave() }}>{formatNumber(correct, locale)}</span>
          <span data-testid="picker-count" style={{ fontSize: typography.size.caption }}>{`/ ${formatNumber(session.itemCount, locale)}`}</span>
        </span>
      )}
      {!expired && <Icon name="chevron-right" size={16} color={theme.colors.ink} />}
      {expired && (
        <span
          style={{
            position: 'absolute',
            right: 18,
            top: '50%',
            transform: 'translateY(-50%) rotate(-14deg)',
            border: `2px solid ${stamp}`,
            color: stamp,
            borderRadius: 6,
            padding: '2px 8px',
            fontSize: typography.size.caption,
            fontWeight: 900,
            letterSpacing: 1.5,
          }}
        >
          {t('board.challenge.expired').toLocaleUpperCase(locale)}
        </span>
      )}
    </button>
  );
}

export function DuelSourceSheet({ visible, onClose, sessions, expiredSessionIds, onPick, bottomInset }: DuelSourceSheetProps) {
  const { t, i18n } = useTranslation('practices');
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const { height } = useWindowSize();
  const inset = isTablet ? 26 : 18;
  return (
    <AppBottomSheet visible={visible} onClose={onClose} snapPoints={[Math.round(height * 0.62)]} bottomInset={bottomInset}>
      <SheetHeader title={t('board.challenge.pick').toLocaleUpperCase(i18n.language)} blurb={t('board.challenge.pickBlurb')} inset={inset} />
      <div style={{ flex: 1, minHeight: 0, overflowY: 'auto', padding: `0 ${inset}px 20px`, display: 'flex', flexDirection: 'column', gap: 9 }} data-testid="duel-source-list">
        {sessions.length === 0 ? (
          <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: typography.size.body, color: theme.colors.ink }}>{t('board.challenge.none')}</p>
        ) : (
          sessions.map((session) => (
            <PickerRow
              key={session.id}
              session={session}
              expired={expiredSessionIds.has(session.id)}
              onPick={() => {
                onClose();
                onPick(session.id);
              }}
            />
          ))
        )}
      </div>
    </AppBottomSheet>
  );
}
