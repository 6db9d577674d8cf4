import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useAuth } from '@/api/auth';
import { API_URL, apiClient } from '@/api/core';
import { buildDuelLink, usePracticeSession } from '@/api/practice';
import { useTheme } from '@/design';
import { formatNumber, formatPercent } from '@/i18n';
import { shareOrCopyLink } from '@/services';
import { usePracticeStore } from '@/stores';
import { getExerciseTypeTitle, RoundActionRow, Spinner, type RoundAction } from '../kit';
import { mistakesRoute } from '../mistakes/mistakesRoute';
import { clampScore, duelOutcome, fetchDuelResultData, type DuelResultData } from './duelResult';
import { DuelLeaderboardCard } from './DuelLeaderboardCard';
import { renderSolidIcon, ResultCard, ResultLayout, WideButton } from './ResultLayout';

export interface DuelResultScreenProps {
  sessionId: string;
  token: string;
  onPressBackToList: () => void;
}

export function DuelResultScreen({ sessionId, token, onPressBackToList }: DuelResultScreenProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('practices');
  const navigate = useNavigate();
  const { user } = useAuth();
  const session = usePracticeSession(apiClient, sessionId);
  const [data, setData] = useState<DuelResultData | null>(null);
  const [failed, setFailed] = useState(false);
  const loaded = session.data;

  useEffect(() => {
    if (!loaded) return undefined;
    let current = true;
    fetchDuelResultData(apiClient, loaded, token, i18n.t)
      .then((result) => current && setData(result))
      .catch(() => current && setFailed(true));
    return () => {
      current = false;
    };
  }, [loaded, token, i18n.t]);

  const center = { flex: 1, display: 'flex', flexDirection: 'column' as const, alignItems: 'center', justifyContent: 'center', gap: 16 };
  if (failed || (session.isError && !loaded)) {
    return (
      <div data-testid="duel-error" style={center}>
        <p style={{ fontFamily: theme.fonts.base, color: theme.colors.ink }}>{t('duel.loadError')}</p>
        <div style={{ width: 280 }}>
          <WideButton text={t('duel.backToPractices')} onPress={onPressBackToList} />
        </div>
      </div>
    );
  }
  if (!loaded || !data) {
    return (
      <div style={center}>
        <Spinner size={24} />
      </div>
    );
  }

  const typeTitle = getExerciseTypeTitle(loaded.items[0]?.type ?? null, t);
  const myName = user?.name ?? '';
  const outcome = duelOutcome(data.leaderboard);
  const actions: RoundAction[] = [
    ...(data.mistakes.length > 0
      ? [
          {
            key: 'mistakes',
            icon: 'circle-xmark',
            label: t('result.mistakesShort'),
            color: theme.colors.danger,
            onPress: () => {
              usePracticeStore.getState().setLastRunMistakes(data.mistakes, loaded.id);
              void navigate(mistakesRoute(loaded.id, t('runner.mistakesRouteTitle', { type: typeTitle })));
            },
          },
        ]
      : []),
    {
      key: 'share',
      icon: 'share-nodes',
      label: t('result.shareShort'),
      color: theme.accentAt(1).fill,
      onPress: () => {
        const url = buildDuelLink(API_URL, token);
        void shareOrCopyLink({ url, content: { message: url, url }, copiedTitle: t('share.linkCopiedTitle'), copiedMessage: t('share.linkCopied') });
      },
    },
  ];
  const figure = (value: number, label: string, color: string, testId: string) => (
    <div style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 4 }}>
      <span data-testid={testId} style={{ fontFamily: theme.fonts.base, fontSize: 26, color }}>
        {formatNumber(value, i18n.language)}
      </span>
      <span style={{ fontFamily: theme.fonts.base, fontSize: 10, letterSpacing: 1.5, opacity: 0.6, color: theme.colors.ink }}>{label}</span>
    </div>
  );

  return (
    <ResultLayout
      heading={t('duel.header', { type: typeTitle.toLocaleUpperCase(i18n.language) })}
      bottomRoom={220}
      footer={
        <>
          <p data-testid="duel-outcome" style={{ margin: 0, textAlign: 'center', fontFamily: theme.fonts.base, fontSize: 14, color: theme.colors.ink }}>
            {t(`duel.rematch.${outcome}`)}
          </p>
          <RoundActionRow actions={actions} renderIcon={renderSolidIcon} />
          <WideButton text={t('duel.backToPractices')} onPress={onPressBackToList} />
        </>
      }
    >
      <ResultCard>
        <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 14, opacity: 0.7, color: theme.colors.ink }}>{t('duel.yourScore')}</p>
        <h2 data-testid="duel-score" style={{ margin: '8px 0 16px', fontFamily: theme.fonts.base, fontSize: 33, fontWeight: 700, color: theme.colors.ink }}>
          {formatPercent(clampScore(data.scorePercent), i18n.language)}
        </h2>
        <div style={{ display: 'flex', justifyContent: 'space-around' }}>
          {figure(data.correctCount, t('duel.correct'), theme.colors.positive, 'duel-correct')}
          {figure(data.incorrectCount, t('duel.incorrect'), theme.colors.danger, 'duel-incorrect')}
          {figure(data.correctCount + data.incorrectCount, t('duel.questions'), theme.colors.ink, 'duel-questions')}
        </div>
      </ResultCard>
      <DuelLeaderboardCard leaderboard={data.leaderboard} isMe={(entry) => entry.isCreator && entry.displayName === myName} />
    </ResultLayout>
  );
}
