import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth } from '@/api/auth';
import { apiClient, isOutcomeUnknown } from '@/api/core';
import { fetchChallengeByToken, useChallengeForSessionQuery, type LeaderboardEntry } from '@/api/practice';
import { Icon, useTheme } from '@/design';
import { percentParts } from '@/i18n';
import { confirmAction, notifyAction } from '@/services';
import { useErrorText } from '@/components';
import { RoundActionRow, type RoundAction } from '../kit';
import { clampScore } from './duelResult';
import { DuelLeaderboardCard } from './DuelLeaderboardCard';
import { formatDuration, scoreTier, streakNote, TIER_ICON } from './resultFormat';
import { renderSolidIcon, ResultCard, ResultLayout, WideButton } from './ResultLayout';
import { inviteToDuel, sharePracticeLink, sharePracticeStory } from './sharing';
import { exportPracticeWorksheetAsPdf, fetchPracticeWorksheetData } from './worksheet';

export interface PracticeResultScreenProps {
  sessionId: string;
  title: string | null;
  scorePercent: number;
  /** What the completion answered; absent for a session finished before (the time is left out). */
  completionTimeMs?: number;
  countsTowardLeaderboard?: boolean;
  streakCredited?: boolean;
  /** Absent when the completion is not known here: the streak card is left out. */
  currentStreak?: number;
  /**
   * How many questions were answered, when known. With none there is no score to judge: the card
   * says so instead of a 0 % and a tier.
   */
  answered?: number;
  /** Shown in place of the last answer: the keyboard that answered it goes on to the results. */
  takesKeyboard?: boolean;
  onPressMistakes: () => void;
  onPressBackToList: () => void;
}

type Busy = 'duel' | 'share' | 'story' | 'pdf';

const EM_DASH = '\u2014';

export function PracticeResultScreen(props: PracticeResultScreenProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('practices');
  const serviceErrorText = useErrorText();
  const { user } = useAuth();
  const challenge = useChallengeForSessionQuery(apiClient, props.sessionId);
  const [leaderboard, setLeaderboard] = useState<LeaderboardEntry[] | null>(null);
  const [busy, setBusy] = useState<ReadonlySet<Busy>>(new Set());
  const token = challenge.data?.token;
  const myName = user?.name ?? '';

  useEffect(() => {
    if (!token) return undefined;
    let current = true;
    fetchChallengeByToken(apiClient, token)
      .then((answer) => current && setLeaderboard(answer.leaderboard))
      .catch(() => current && setLeaderboard([]));
    return () => {
      current = false;
    };
  }, [token]);

  const run = async (key: Busy, task: () => Promise<void>) => {
    if (busy.has(key)) return;
    setBusy((current) => new Set(current).add(key));
    try {
      await task();
    } finally {
      setBusy((current) => {
        const next = new Set(current);
        next.delete(key);
        return next;
      });
    }
  };

  const score = clampScore(props.scorePercent);
  const unanswered = props.answered === 0;
  const tier = scoreTier(score);
  const barColor = score >= 70 ? theme.colors.positive : score >= 50 ? theme.colors.warning : theme.colors.danger;
  const exportWorksheet = (withAnswers: boolean) =>
    void run('pdf', async () => {
      try {
        const worksheet = await fetchPracticeWorksheetData(apiClient, props.sessionId, withAnswers, i18n.t);
        await exportPracticeWorksheetAsPdf(worksheet, withAnswers, i18n.t);
      } catch (error) {
        notifyAction({ title: t('alerts.exportFailed.title'), message: serviceErrorText(error) });
      }
    });

  const actions: RoundAction[] = [
    ...(challenge.data || challenge.isLoading
      ? []
      : [
          {
            key: 'duel',
            icon: 'hand-fist',
            label: t('result.invite.short'),
            color: theme.accentAt(2).fill,
            isBusy: busy.has('duel'),
            onPress: () =>
              void run('duel', async () => {
                try {
                  await inviteToDuel(apiClient, props.sessionId, myName || 'A friend');
                  await challenge.refetch();
                } catch (error) {
                  notifyAction({
                    title: isOutcomeUnknown(error) ? t('errors:unconfirmedTitle') : t('result.invite.failedTitle'),
                    message: serviceErrorText(error),
                  });
                }
              }),
          },
        ]),
    { key: 'mistakes', icon: 'circle-xmark', label: t('result.mistakesShort'), color: theme.colors.danger, onPress: props.onPressMistakes },
    {
      key: 'share',
      icon: 'share-nodes',
      label: t('result.shareShort'),
      color: theme.accentAt(1).fill,
      isBusy: busy.has('share'),
      onPress: () => void run('share', () => sharePracticeLink(apiClient, props.sessionId, i18n.t).catch(() => undefined)),
    },
    {
      key: 'story',
      icon: 'square-plus',
      label: t('result.storyShort'),
      color: theme.accentAt(3).fill,
      isBusy: busy.has('story'),
      onPress: () => void run('story', () => sharePracticeStory(apiClient, props.sessionId).catch(() => undefined)),
    },
    {
      key: 'pdf',
      icon: 'file-pdf',
      label: t('result.exportPdf'),
      color: theme.accentAt(4).fill,
      isBusy: busy.has('pdf'),
      onPress: () =>
        confirmAction({
          title: t('alerts.exportAsPdf.title'),
          message: t('alerts.exportAsPdf.message'),
          confirmLabel: t('alerts.exportAsPdf.withAnswerKey'),
          cancelLabel: t('alerts.exportAsPdf.questionsOnly'),
          onConfirm: () => exportWorksheet(true),
          onCancel: () => exportWorksheet(false),
        }),
    },
  ];

  const { completionTimeMs, currentStreak, streakCredited = false } = props;
  const text = (size: number, extra: Record<string, unknown> = {}) => ({ margin: 0, fontFamily: theme.fonts.base, fontSize: size, color: theme.colors.ink, ...extra });

  return (
    <ResultLayout
      heading={(props.title ?? t('result.header')).toLocaleUpperCase(i18n.language)}
      bottomRoom={token ? 220 : 160}
      takesKeyboard={props.takesKeyboard}
      footer={
        <>
          <RoundActionRow actions={actions} renderIcon={renderSolidIcon} />
          <WideButton testId="result-back" text={t('result.backToPractices')} onPress={props.onPressBackToList} />
        </>
      }
    >
      <ResultCard>
        <div style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'center' }}>
          <p style={text(14, { opacity: 0.7 })}>{t('result.yourScore')}</p>
          {unanswered ? null : (
            <span data-testid="result-tier" style={{ display: 'flex', alignItems: 'center', gap: 6 }}>
              <Icon name={TIER_ICON[tier]} size={16} color={barColor} />
              <span style={text(14)}>{t(`result.tier.${tier}`)}</span>
            </span>
          )}
        </div>
        <h2 data-testid="result-score" style={text(33, { fontWeight: 700, margin: '8px 0' })}>
          {/* The number big, the per-cent sign small, each where the language puts it ("73%", "73 %", "%73"). */}
          {unanswered ? EM_DASH : percentParts(score, i18n.language).map((part, index) =>
            part.type === 'percentSign' ? (
              <span key={index} style={{ fontSize: 16 }}>
                {part.value}
              </span>
            ) : (
              part.value
            ),
          )}
        </h2>
        <div style={{ height: 8, borderRadius: 4, background: theme.colors.backgroundSunken, overflow: 'hidden' }}>
          <div data-testid="result-bar" style={{ width: `${unanswered ? 0 : score}%`, height: '100%', borderRadius: 4, background: barColor }} />
        </div>
        {unanswered ? (
          <p data-testid="result-no-answers" style={text(14, { marginTop: 10, opacity: 0.7 })}>
            {t('result.noAnswers')}
          </p>
        ) : null}
        {completionTimeMs === undefined ? null : (
          <p data-testid="result-time" style={text(14, { marginTop: 10, opacity: 0.7 })}>
            {t('result.timeSpent', { duration: formatDuration(completionTimeMs, i18n.language) })}
          </p>
        )}
      </ResultCard>
      {currentStreak === undefined ? null : (
        <ResultCard>
          <p style={text(14, { opacity: 0.7 })}>{t('result.streak.title')}</p>
          <div style={{ display: 'flex', alignItems: 'center', gap: 10, margin: '8px 0' }}>
            <Icon name="fire" size={24} color={streakCredited ? theme.colors.warning : theme.colors.inkFaint} solid />
            <span data-testid="result-streak" style={text(26)}>
              {t('result.streak.days', { count: currentStreak })}
            </span>
          </div>
          <p data-testid="result-streak-note" style={text(14, { opacity: 0.7 })}>
            {t(`result.streak.${streakNote(streakCredited, props.countsTowardLeaderboard ?? false, currentStreak)}`)}
          </p>
        </ResultCard>
      )}
      {token && leaderboard ? (
        <DuelLeaderboardCard leaderboard={leaderboard} isMe={(entry) => entry.isCreator && entry.displayName === myName} />
      ) : null}
    </ResultLayout>
  );
}
