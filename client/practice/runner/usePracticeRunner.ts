// The runner's state machine for one session: the current item, the answer in flight, the
// verdict pause, offline answers, Give up, Skip, hints and the completion.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useAuth } from '@/api/auth';
import { apiClient, isOutcomeUnknown, makeIntentKey, toApiError, UnreadableAnswerError, type ApiClient } from '@/api/core';
import {
  SESSION_RESULT_QUERY_KEY,
  submitAttempt,
  useSessionResult,
  type AttemptInput,
  useCompleteSessionMutation,
  useSubmitAttemptMutation,
  type AttemptResult,
  type CorrectAnswer,
  type ExerciseSession,
  type SessionCompletion,
} from '@/api/practice';
import {
  enqueuePendingAttempt,
  enqueuePendingCompletion,
  isQueueStorageError,
  listPendingAttempts,
  queuedBecauseNow,
  useQueuedFates,
  type PendingAttemptInput,
} from '@/api/queues';
import { usePracticeStore } from '@/stores';
import { useErrorText } from '@/components';
import { buildPromptExcerpt, type ExerciseSubmission } from '../kit';
import { hintLimit } from '../views/hangman';
import { exerciseEntryFor, hintAvailableFor } from './exerciseTable';
import { firstUnanswered, nextUnansweredAfter } from './runProgress';

export const VERDICT_PAUSE_MS = 1_200;
export const PRACTICES_ROUTE = '/practices';
export const OFFLINE_COMPLETION_ROUTE = '/(protected)/practices';

export interface RunnerFeedback {
  itemId: string;
  result: AttemptResult;
}

export interface RunnerLives {
  itemId: string;
  left: number;
  limit: number;
}

interface OpenAnswer {
  input: AttemptInput;
  submission: ExerciseSubmission;
}

/** An answer of this run kept in the offline queue, shown "pending" until the queue settles it. */
interface QueuedAnswer {
  index: number;
  itemId: string;
  submission: ExerciseSubmission;
}

export function usePracticeRunner(session: ExerciseSession, client: ApiClient = apiClient) {
  const { t } = useTranslation('practices');
  const serviceErrorText = useErrorText();
  const navigate = useNavigate();
  const { user } = useAuth();
  const userId = user?.id ?? null;
  const attemptMutation = useSubmitAttemptMutation(client);
  const completeMutation = useCompleteSessionMutation(client);

  const items = useMemo(() => [...session.items].sort((a, b) => a.position - b.position), [session.items]);
  const activeSessionId = usePracticeStore((state) => state.activeSessionId);
  const storeIndex = usePracticeStore((state) => state.currentItemIndex);
  const itemResults = usePracticeStore((state) => state.itemResults);
  const ready = activeSessionId === session.id;
  const currentItemIndex = ready ? storeIndex : 0;
  const currentItem = ready ? items[currentItemIndex] : undefined;

  const [feedback, setFeedback] = useState<RunnerFeedback | null>(null);
  const [errorText, setErrorText] = useState<string | null>(null);
  const [completionFailed, setCompletionFailed] = useState(false);
  const [completion, setCompletion] = useState<SessionCompletion | null>(null);
  const [completing, setCompleting] = useState(false);
  const [hintsUsed, setHintsUsed] = useState(0);
  const [canCheck, setCanCheck] = useState(false);
  const [lives, setLives] = useState<RunnerLives | null>(null);
  const checkRef = useRef<(() => void) | null>(null);
  const itemStart = useRef(Date.now());
  const advanceTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const guard = useRef<string | null>(null);
  const completingRef = useRef(false);
  const mounted = useRef(true);
  // An item's first answer whose outcome is still open: every retry sends it again, with its
  // key, so the service stores one answer per item however often the answer is lost.
  const openAnswers = useRef(new Map<string, OpenAnswer>());
  const [queuedAnswers, setQueuedAnswers] = useState<Readonly<Record<string, QueuedAnswer>>>({});
  useQueuedVerdicts(session.id, queuedAnswers, setQueuedAnswers, client);

  useEffect(() => {
    mounted.current = true;
    usePracticeStore.getState().startRun(session.id);
    return () => {
      mounted.current = false;
      if (advanceTimer.current) clearTimeout(advanceTimer.current);
      advanceTimer.current = null;
    };
  }, [session.id]);

  useEffect(() => {
    itemStart.current = Date.now();
    guard.current = null;
    setFeedback(null);
    setErrorText(null);
    setCompletionFailed(false);
    setHintsUsed(0);
    setCanCheck(false);
    checkRef.current = null;
  }, [currentItemIndex, ready]);

  /** Whose work an answer or completion kept on the device is: only a signed-in learner's is kept. */
  const owner = useCallback((): string => {
    if (userId === null) throw new Error('nobody is signed in to keep this for');
    return userId;
  }, [userId]);

  const goOffline = useCallback(async () => {
    await enqueuePendingCompletion(session.id, owner());
    usePracticeStore.getState().resetRun();
    void navigate(OFFLINE_COMPLETION_ROUTE, { replace: true });
  }, [session.id, owner, navigate]);

  /** The completion could be neither sent nor kept on the device: the learner retries it. */
  const completionNotKept = useCallback(() => {
    if (!mounted.current) return;
    setErrorText(t('runner.completionNotKept'));
    setCompletionFailed(true);
  }, [t]);

  const complete = useCallback(async () => {
    if (completingRef.current) return;
    completingRef.current = true;
    setCompleting(true);
    setErrorText(null);
    setCompletionFailed(false);
    try {
      // Answers still waiting in the offline queue must reach the service first: the
      // completion joins the queue behind them.
      const queued = (await listPendingAttempts()).some((entry) => entry.sessionId === session.id && entry.userId === userId);
      if (queued) {
        await goOffline();
        return;
      }
      const result = await completeMutation.mutateAsync(session.id);
      const store = usePracticeStore.getState();
      store.setLastCompletion({ score: result.score, completionTime: result.completionTimeMs });
      store.setLastRunMistakes(store.mistakes);
      store.resetRun();
      if (mounted.current) setCompletion(result);
    } catch (error) {
      if (isQueueStorageError(error)) {
        completionNotKept();
        return;
      }
      if (isOutcomeUnknown(error)) {
        await goOffline().catch(completionNotKept);
        return;
      }
      const apiError = toApiError(error);
      const store = usePracticeStore.getState();
      const unanswered = firstUnanswered(store.itemResults, items.length);
      if (apiError.errorCode === 'exercises.session.incomplete_pass' && unanswered !== null) {
        store.setCurrentItemIndex(unanswered);
        return;
      }
      if (mounted.current) {
        setErrorText(serviceErrorText(error));
        setCompletionFailed(true);
      }
    } finally {
      completingRef.current = false;
      if (mounted.current) setCompleting(false);
    }
  }, [session.id, userId, completeMutation, goOffline, completionNotKept, items.length, serviceErrorText]);

  const advance = useCallback(() => {
    const { itemResults: results, currentItemIndex: index } = usePracticeStore.getState();
    const next = nextUnansweredAfter(results, index, items.length);
    if (next !== null) usePracticeStore.getState().setCurrentItemIndex(next);
    else void complete();
  }, [items.length, complete]);

  const startVerdictPause = useCallback(() => {
    if (!mounted.current) return;
    if (advanceTimer.current) clearTimeout(advanceTimer.current);
    advanceTimer.current = setTimeout(() => {
      advanceTimer.current = null;
      advance();
    }, VERDICT_PAUSE_MS);
  }, [advance]);

  // The session may now hold fewer items than the run reached.
  useEffect(() => {
    if (!ready || items.length === 0 || completion || currentItemIndex < items.length) return;
    const unanswered = firstUnanswered(itemResults, items.length);
    if (unanswered !== null) usePracticeStore.getState().setCurrentItemIndex(unanswered);
    else void complete();
  }, [ready, items.length, completion, currentItemIndex, itemResults, complete]);

  /**
   * Queues an answer the service could not be reached for; answers whether it is kept. When
   * the device cannot keep it either, the learner is told and may answer the item again.
   */
  const keepOffline = useCallback(
    async (input: Omit<PendingAttemptInput, 'userId'>): Promise<string | null> => {
      // The network as it was when the answer was lost: online, the cause is not a missing network.
      const because = queuedBecauseNow();
      try {
        return (await enqueuePendingAttempt({ ...input, userId: owner() })).id;
      } catch {
        if (guard.current === input.itemId) guard.current = null;
        if (mounted.current) setErrorText(t(because === 'unconfirmed' ? 'runner.answerNotKeptUnconfirmed' : 'runner.answerNotKept'));
        return null;
      }
    },
    [owner, t],
  );

  /** The answer to send for the item: the open one when there is one, else this one under a new key. */
  const answerFor = useCallback(
    (itemId: string, fresh: () => OpenAnswer): OpenAnswer => {
      const intent = `${session.id}/${itemId}`;
      const open = openAnswers.current.get(intent) ?? fresh();
      openAnswers.current.set(intent, open);
      return open;
    },
    [session.id],
  );

  /** The item's answer is settled: done, queued or refused by the service. */
  const settleAnswer = useCallback(
    (itemId: string) => openAnswers.current.delete(`${session.id}/${itemId}`),
    [session.id],
  );

  const submit = useCallback(
    async (given: ExerciseSubmission) => {
      const item = currentItem;
      if (!item || (feedback && feedback.itemId === item.id) || guard.current === item.id) return;
      guard.current = item.id;
      const index = currentItemIndex;
      const responseTimeMs = Math.max(0, Math.round(Date.now() - itemStart.current));
      setErrorText(null);
      const { input, submission } = answerFor(item.id, () => ({
        input: {
          sessionId: session.id,
          itemId: item.id,
          submittedAnswer: given.submittedAnswer,
          responseTimeMs,
          idempotencyKey: makeIntentKey(),
        },
        submission: given,
      }));
      try {
        const result = await attemptMutation.mutateAsync(input);
        settleAnswer(item.id);
        const store = usePracticeStore.getState();
        if (mounted.current) setFeedback({ itemId: item.id, result });
        store.setItemResult(index, result.isCorrect);
        if (!result.isCorrect) {
          store.addMistake({
            questionIndex: index,
            question: submission.question,
            selectedText: submission.submittedText,
            correctText: submission.describeCorrectAnswer(result.correctAnswer ?? {}),
          });
        }
        startVerdictPause();
      } catch (error) {
        if (!isOutcomeUnknown(error)) {
          if (!(error instanceof UnreadableAnswerError)) settleAnswer(item.id);
          guard.current = null;
          if (mounted.current) setErrorText(serviceErrorText(error));
          return;
        }
        const entryId = await keepOffline(input);
        if (entryId === null) return;
        settleAnswer(item.id);
        usePracticeStore.getState().setItemResult(index, 'pending');
        setQueuedAnswers((current) => ({ ...current, [entryId]: { index, itemId: item.id, submission } }));
        startVerdictPause();
      }
    },
    [currentItem, currentItemIndex, feedback, session.id, attemptMutation, startVerdictPause, keepOffline, serviceErrorText, answerFor, settleAnswer],
  );

  const isSubmitting = attemptMutation.isPending || completing;
  const currentFeedback = currentItem && feedback?.itemId === currentItem.id ? feedback.result : null;
  const entry = currentItem ? exerciseEntryFor(currentItem) : null;
  const excerpt = currentItem ? buildPromptExcerpt(currentItem, t) : '';

  const giveUp = useCallback(() => {
    if (!currentItem || currentFeedback || isSubmitting) return;
    void submit({
      submittedAnswer: { answer: '' },
      question: excerpt,
      submittedText: t('runner.noAnswer'),
      describeCorrectAnswer: (correct: CorrectAnswer) => (typeof correct.correctAnswer === 'string' ? correct.correctAnswer : ''),
    });
  }, [currentItem, currentFeedback, isSubmitting, submit, excerpt, t]);

  const skip = useCallback(async () => {
    const item = currentItem;
    if (!item || guard.current === item.id) return;
    guard.current = item.id;
    const index = currentItemIndex;
    setErrorText(null);
    const { input } = answerFor(item.id, () => ({
      input: {
        sessionId: session.id,
        itemId: item.id,
        submittedAnswer: {},
        responseTimeMs: Math.max(0, Math.round(Date.now() - itemStart.current)),
        idempotencyKey: makeIntentKey(),
      },
      submission: { submittedAnswer: {}, question: excerpt, submittedText: t('runner.noAnswer'), describeCorrectAnswer: () => '' },
    }));
    // The empty answer only lets the service count the item, so a refusal changes nothing; the
    // run moves on once it is sent or kept in the offline queue.
    try {
      await submitAttempt(client, input);
    } catch (error) {
      if (isOutcomeUnknown(error) && (await keepOffline(input)) === null) return;
    }
    settleAnswer(item.id);
    const store = usePracticeStore.getState();
    store.setItemResult(index, false);
    store.addMistake({ questionIndex: index, question: excerpt, selectedText: t('runner.noAnswer'), correctText: t('runner.unsupportedSkipped') });
    if (mounted.current) advance();
  }, [currentItem, currentItemIndex, excerpt, t, session.id, client, keepOffline, advance, answerFor, settleAnswer]);

  const hintMax = currentItem ? hintLimit(currentItem.answerKey?.correctAnswer) : 0;
  const hint = useCallback(() => {
    if (currentFeedback || isSubmitting) return;
    setHintsUsed((used) => Math.min(used + 1, hintMax));
  }, [currentFeedback, isSubmitting, hintMax]);

  const itemId = currentItem?.id;
  const onLivesChange = useCallback(
    (left: number, limit: number) => {
      if (itemId) setLives({ itemId, left, limit });
    },
    [itemId],
  );

  return {
    items,
    ready,
    currentItem,
    currentItemIndex,
    itemResults,
    entry,
    excerpt,
    feedback: currentFeedback,
    errorText,
    completionFailed,
    completion,
    isSubmitting,
    hintsUsed,
    hintMax,
    hintAvailable: currentItem ? hintAvailableFor(currentItem, entry) : false,
    canCheck,
    setCanCheck,
    checkRef,
    lives: lives && lives.itemId === itemId ? lives : null,
    onLivesChange,
    submit,
    giveUp,
    skip,
    hint,
    retryCompletion: complete,
  };
}

export type PracticeRunnerState = ReturnType<typeof usePracticeRunner>;

/**
 * The "pending" answers of the run follow the offline queue: once the queue has stored one (in
 * any window), its item shows the verdict the service keeps for it; one the service refused
 * counts as unanswered again, so the run asks it once more.
 */
function useQueuedVerdicts(
  sessionId: string,
  queued: Readonly<Record<string, QueuedAnswer>>,
  setQueued: (update: (current: Readonly<Record<string, QueuedAnswer>>) => Readonly<Record<string, QueuedAnswer>>) => void,
  client: ApiClient,
): void {
  const queryClient = useQueryClient();
  const fates = useQueuedFates('pending-attempts', Object.keys(queued));
  const stored = Object.keys(queued).filter((id) => fates[id] === 'stored');
  const result = useSessionResult(client, stored.length > 0 ? sessionId : null);
  const storedKey = stored.join(',');

  // A newly stored answer is read back, also where the record was read before it was stored.
  useEffect(() => {
    if (storedKey !== '') void queryClient.invalidateQueries({ queryKey: [...SESSION_RESULT_QUERY_KEY, sessionId] });
  }, [storedKey, sessionId, queryClient]);

  useEffect(() => {
    const settled: string[] = [];
    const store = usePracticeStore.getState();
    for (const [id, answer] of Object.entries(queued)) {
      if (store.activeSessionId !== sessionId) break;
      if (fates[id] === 'dropped') {
        store.clearItemResult(answer.index);
        settled.push(id);
        continue;
      }
      const attempt = fates[id] === 'stored' ? result.data?.attempts.find((kept) => kept.exerciseItemId === answer.itemId) : undefined;
      if (!attempt) continue;
      store.setItemResult(answer.index, attempt.isCorrect);
      if (!attempt.isCorrect) {
        store.addMistake({
          questionIndex: answer.index,
          question: answer.submission.question,
          selectedText: answer.submission.submittedText,
          correctText: answer.submission.describeCorrectAnswer(attempt.correctAnswer ?? {}),
        });
      }
      settled.push(id);
    }
    if (settled.length > 0) setQueued((current) => Object.fromEntries(Object.entries(current).filter(([id]) => !settled.includes(id))));
  }, [queued, fates, result.data, sessionId, setQueued]);
}
