import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useAuth } from '@/api/auth';
import { API_URL, apiClient, isOutcomeUnknown, resolveErrorMessage, toApiError } from '@/api/core';
import { expiredDuelSessionIds, useStartPracticeSessionMutation } from '@/api/practice';
import {
  HelpGuideTour,
  PRACTICES_TOUR_CODE,
  LoadFailedState,
  PRACTICES_TOUR_STEPS,
  anyLoadFailed,
  awaitingData,
  PullToRefresh,
  PuzzlePiece,
  RefreshFailedNotice,
  PuzzleStage,
  useHelpGuide,
  usePullToRefresh,
  WaitingState,
} from '@/components';
import { Screen, TABLET_PAGE_TOP_PADDING, useThemeLayout } from '@/design';
import { notifyAction } from '@/services';
import { TAB_BAR_HEIGHT } from '@/shell';
import { openBand, PHRASES_ROUTE, practiceRoute, VOCABULARY_TAB_ROUTE } from './boardActions';
import { DuelSourceSheet } from './duels/DuelSourceSheet';
import { inviteToDuel } from './duels/inviteToDuel';
import { PracticeBoard } from './PracticeBoard';
import { useBoardData } from './useBoardData';

const FALLBACK_DISPLAY_NAME = 'A friend';

export function PracticesScreen() {
  const { t, i18n } = useTranslation('practices');
  const { t: tErrors } = useTranslation('errors');
  const navigate = useNavigate();
  const { isTablet } = useThemeLayout();
  const { user } = useAuth();
  const board = useBoardData();
  const start = useStartPracticeSessionMutation(apiClient);
  const [sending, setSending] = useState(false);
  const [pickerOpen, setPickerOpen] = useState(false);
  const guide = useHelpGuide(PRACTICES_TOUR_CODE);
  const refresh = usePullToRefresh();

  const topInset = isTablet ? TABLET_PAGE_TOP_PADDING : 12;
  const errorText = (error: unknown) => resolveErrorMessage(toApiError(error), tErrors);

  const startPractice = () => {
    if (start.isPending) return;
    start.mutate(undefined, {
      onSuccess: (session) => void navigate(practiceRoute(session.id)),
      onError: (error) => notifyAction({ title: t('practices:alerts.startFailed'), message: errorText(error) }),
    });
  };

  const invite = async (sessionId: string) => {
    if (sending) return;
    setSending(true);
    try {
      await inviteToDuel(apiClient, API_URL, sessionId, user?.name || FALLBACK_DISPLAY_NAME, i18n.t);
      await board.refetchSent();
    } catch (error) {
      notifyAction({ title: isOutcomeUnknown(error) ? t('errors:unconfirmedTitle') : t('practices:alerts.duelFailed.title'), message: errorText(error) });
    } finally {
      setSending(false);
    }
  };

  // Until the queue, the record and the session list are in, the board is not drawn: its empty
  // cards would say that nothing is scheduled and nothing is in the bank.
  const content = anyLoadFailed(board.loads) ? (
    <LoadFailedState loads={board.loads} />
  ) : awaitingData(board.loads) ? (
    <WaitingState testId="practices-waiting" />
  ) : (
    <>
    <RefreshFailedNotice loads={board.refreshes} style={{ marginBottom: 12 }} />
    <PracticeBoard
      isTablet={isTablet}
      reckoning={board.reckoning}
      stats={board.stats}
      upcoming={board.upcoming}
      upcomingLoading={board.upcomingLoading}
      samples={board.samples}
      completed={board.completed}
      duelRows={board.duelRows}
      duelTotal={board.duelTotal}
      duelsLoading={board.duelsLoading}
      phraseTotal={board.phraseTotal}
      starting={start.isPending}
      sending={sending}
      onStartPractice={startPractice}
      onSendLatestDuel={() => board.completed[0] && void invite(board.completed[0].id)}
      onOpenBand={(band, name) => void openBand(apiClient, band, name, (route) => void navigate(route), t, tErrors)}
      onOpenDuel={(sessionId) => void navigate(practiceRoute(sessionId))}
      onOpenPicker={() => setPickerOpen(true)}
      onOpenWordBank={() => void navigate(VOCABULARY_TAB_ROUTE)}
      onOpenPhrases={() => void navigate(PHRASES_ROUTE)}
      targetRef={guide.register('quick')}
    />
    </>
  );

  const padding = `${topInset}px 16px calc(${TAB_BAR_HEIGHT + topInset}px + env(safe-area-inset-bottom, 0px))`;
  return (
    <Screen edges={['top']} withHorizontalPadding={false} data-testid="practices-screen">
      <PuzzleStage ready>
        <PuzzlePiece index={0} style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column' }}>
          {isTablet ? (
            <div style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column', padding, boxSizing: 'border-box' }}>{content}</div>
          ) : (
            <PullToRefresh control={refresh}>
              <div
                ref={guide.scrollProps.ref}
                onScroll={guide.scrollProps.onScroll}
                style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none', padding, boxSizing: 'border-box' }}
              >
                {content}
              </div>
            </PullToRefresh>
          )}
        </PuzzlePiece>
      </PuzzleStage>
      <DuelSourceSheet
        visible={pickerOpen}
        onClose={() => setPickerOpen(false)}
        sessions={board.completed}
        expiredSessionIds={expiredDuelSessionIds(board.duelRows)}
        onPick={(sessionId) => void invite(sessionId)}
        bottomInset={0}
      />
      <HelpGuideTour guide={guide} tour="practices" steps={PRACTICES_TOUR_STEPS} />
    </Screen>
  );
}
