import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { useLearningProfiles } from '@/api/account';
import { apiClient, ExerciseSessionStatus } from '@/api/core';
import { useChallengeForSessionQuery, usePracticeSession, useSessionResult, type ExerciseSession } from '@/api/practice';
import { anyLoadFailed, useErrorText } from '@/components';
import { Screen, useTheme } from '@/design';
import { bareButton, getExerciseTypeTitle, Spinner } from '../kit';
import { DuelResultScreen } from '../results/DuelResultScreen';
import { mistakesRoute } from '../mistakes/mistakesRoute';
import { PracticeResultScreen } from '../results/PracticeResultScreen';
import { PracticeErrorBoundary } from './PracticeErrorBoundary';
import { PracticeRunner } from './PracticeRunner';
import { chooseRoute } from './routeChoice';
import { PRACTICES_ROUTE } from './usePracticeRunner';

interface MessageAction {
  text: string;
  onPress: () => void;
}

function Message({ text, actions, busy = false, testId }: { text: string; actions: readonly MessageAction[]; busy?: boolean; testId: string }) {
  const theme = useTheme();
  return (
    <Screen data-testid={testId} style={{ alignItems: 'center', justifyContent: 'center', gap: 16, padding: 24 }}>
      {busy ? <Spinner size={24} /> : null}
      <p style={{ margin: 0, maxWidth: 520, textAlign: 'center', fontFamily: theme.fonts.base, fontSize: 16, color: theme.colors.ink }}>{text}</p>
      {actions.map((action) => (
        <button
          key={action.text}
          type="button"
          onClick={action.onPress}
          style={{ ...bareButton, fontFamily: theme.fonts.base, fontWeight: 800, letterSpacing: 1.5, color: theme.colors.ink }}
        >
          {action.text}
        </button>
      ))}
    </Screen>
  );
}

/**
 * The result of a session that was finished before this screen opened. Its time and streak were
 * answered by the completion only, so they are left out; the mistakes come from the service's
 * record of this session, never from another run.
 */
function StoredResult({ session }: { session: ExerciseSession }) {
  const { t } = useTranslation('practices');
  const navigate = useNavigate();
  const title = getExerciseTypeTitle(session.items[0]?.type ?? null, t);
  // A session without questions was answered by nobody; otherwise its record of answers says.
  const result = useSessionResult(apiClient, session.items.length > 0 ? session.id : null);
  const answered = session.items.length === 0 ? 0 : result.data?.attempts.length;
  return (
    <PracticeResultScreen
      sessionId={session.id}
      title={title}
      scorePercent={session.totalScore ?? 0}
      answered={answered}
      onPressMistakes={() => void navigate(mistakesRoute(session.id, t('runner.mistakesRouteTitle', { type: title })))}
      onPressBackToList={() => void navigate(PRACTICES_ROUTE, { replace: true })}
    />
  );
}

function SessionRoute({ id }: { id: string | undefined }) {
  const { t } = useTranslation('practices');
  const serviceErrorText = useErrorText();
  const theme = useTheme();
  const navigate = useNavigate();
  const query = usePracticeSession(apiClient, id);
  // The session is asked for once the profiles are known: when they failed, that is the
  // screen's failure at once, not one deadline later when the session's own load runs out too.
  const profiles = useLearningProfiles(apiClient);
  const session = query.data;
  const loads = session === undefined ? [query, profiles] : [query];
  const loadError = query.error ?? (session === undefined ? profiles.error : null);
  const seenUnfinished = useRef(false);
  const [, markSeen] = useState(false);
  const wantsChallenge = session?.status === ExerciseSessionStatus.Completed && !seenUnfinished.current;
  const challenge = useChallengeForSessionQuery(apiClient, wantsChallenge ? id : undefined);

  useEffect(() => {
    if (session && session.status !== ExerciseSessionStatus.Completed && !seenUnfinished.current) {
      seenUnfinished.current = true;
      markSeen(true);
    }
  }, [session]);

  const backToList = () => void navigate(PRACTICES_ROUTE, { replace: true });
  const back = { text: t('detail.backToPractices'), onPress: backToList };
  const choice = chooseRoute({
    id,
    session,
    // Still failed while it is tried again in the background: no spinner in between.
    sessionFailed: anyLoadFailed(loads),
    seenUnfinished: seenUnfinished.current || (!!session && session.status !== ExerciseSessionStatus.Completed),
    challenge: { isLoading: wantsChallenge && challenge.isLoading, data: challenge.data },
  });

  switch (choice.kind) {
    case 'notFound':
      return <Message testId="practice-not-found" text={t('detail.notFound')} actions={[back]} />;
    case 'error':
      return (
        // The desktop window has no back button of its own: the way back is offered here.
        <Message
          testId="practice-load-error"
          text={serviceErrorText(loadError)}
          actions={[{ text: t('detail.retry'), onPress: () => loads.forEach((load) => void load.refetch()) }, back]}
        />
      );
    case 'loading':
      return (
        <Screen style={{ alignItems: 'center', justifyContent: 'center', color: theme.colors.ink }}>
          <Spinner size={24} />
        </Screen>
      );
    case 'duel':
      return <DuelResultScreen sessionId={session!.id} token={choice.token} onPressBackToList={backToList} />;
    case 'storedResult':
      return <StoredResult session={session!} />;
    case 'preparing':
      return <Message testId="practice-preparing" busy text={t('detail.preparing')} actions={[back]} />;
    case 'expired':
      return <Message testId="practice-expired" text={t('detail.expired')} actions={[back]} />;
    case 'unknownStatus':
      return <Message testId="practice-unknown-status" text={t('detail.unknownStatus')} actions={[back]} />;
    case 'runner':
      return <PracticeRunner session={session!} />;
  }
}

export function PracticeSessionScreen() {
  const { id } = useParams<{ id: string }>();
  return (
    <PracticeErrorBoundary>
      <SessionRoute id={id} />
    </PracticeErrorBoundary>
  );
}
