import { notifyManager, QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, useLocation } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { NetworkError, type RequestDescription } from '@/api/core';
import type { ExerciseItem, ExerciseSession } from '@/api/practice';
import { listPendingAttempts, listPendingCompletions } from '@/api/queues';
import { fakeApiClient, type FakeAnswer } from '@/api/vocabulary/fakeApiClient';
import { init } from '@/i18n';
import { setLearner } from '@/hooks/testSupport';
import { usePracticeStore, type ItemResult } from '@/stores';
import type { ExerciseSubmission } from '../kit';
import { usePracticeRunner, VERDICT_PAUSE_MS } from './usePracticeRunner';

type Reply = FakeAnswer | 'network';

/** Offline: an answer and the check that follows its lost answer both fail. */
const OFFLINE: readonly Reply[] = ['network', 'network'];

const item = (index: number, type = 'Cloze', prompt: Record<string, unknown> = { sentence: `Sentence ${index} ___.` }): ExerciseItem => ({
  id: `item-${index}`,
  position: index,
  type,
  prompt,
});
const session = (items: ExerciseItem[]): ExerciseSession => ({ id: 's1', status: 'InProgress', items });

const ok = (data: unknown): FakeAnswer => ({ data: { data } });
const verdict = (isCorrect: boolean) => ok({ isCorrect, correctAnswer: { correctAnswer: 'lucid' } });
const completion = ok({ sessionId: 's1', score: 50, completionTimeMs: 4000, countsTowardLeaderboard: true, streakCredited: true, currentStreak: 2 });
const refusal = (errorCode: string, code = 409): FakeAnswer => ({ error: { error: { errorCode, message: `refused: ${errorCode}`, code } } });

/** A service that answers attempts and completions from scripted lists (a right answer and success when they run out). */
function scriptedService(attemptReplies: readonly Reply[] = [], completionReplies: readonly Reply[] = []) {
  const attempts = [...attemptReplies];
  const completions = [...completionReplies];
  return fakeApiClient((request: RequestDescription) => {
    const isComplete = request.path.endsWith('/complete');
    const next = isComplete ? (completions.shift() ?? completion) : (attempts.shift() ?? verdict(true));
    if (next === 'network') throw new NetworkError(new TypeError('Failed to fetch'));
    return next;
  });
}

function answer(text: string): ExerciseSubmission {
  return { submittedAnswer: { answer: text }, question: 'Q', submittedText: text, describeCorrectAnswer: (c) => String(c.correctAnswer ?? '') };
}

function start(items: ExerciseItem[], service = scriptedService()) {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={['/practice/s1']}>{children}</MemoryRouter>
    </QueryClientProvider>
  );
  const hook = renderHook(() => ({ run: usePracticeRunner(session(items), service.client), location: useLocation() }), { wrapper });
  return { ...hook, requests: service.requests, queryClient };
}

/** Lets queued promises and React updates run. */
async function settle() {
  for (let round = 0; round < 20; round += 1) {
    await act(async () => {
      await new Promise<void>((resolve) => queueMicrotask(resolve));
    });
  }
}

async function pause(ms = VERDICT_PAUSE_MS) {
  await act(async () => {
    vi.advanceTimersByTime(ms);
  });
  await settle();
}

const sent = (requests: RequestDescription[], kind: 'attempts' | 'complete') => requests.filter((r) => r.path.endsWith(kind));

beforeAll(async () => {
  await init();
  notifyManager.setScheduler((callback) => queueMicrotask(callback));
});

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  localStorage.clear();
  usePracticeStore.setState({ activeSessionId: null, currentItemIndex: 0, itemResults: {}, mistakes: [], lastRunMistakes: [], lastCompletion: null });
  setLearner('u1');
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('practice runner', () => {
  it('starts a fresh run at the first item, or resumes the same session where it was left', async () => {
    usePracticeStore.setState({ activeSessionId: 's1', currentItemIndex: 1, itemResults: { 0: true }, mistakes: [] });
    const resumed = start([item(0), item(1), item(2)]);
    await settle();
    expect(resumed.result.current.run.currentItem?.id).toBe('item-1');
    resumed.unmount();

    usePracticeStore.setState({ activeSessionId: 'other', currentItemIndex: 2, itemResults: { 0: false } });
    const fresh = start([item(0), item(1)]);
    await settle();
    expect(fresh.result.current.run.currentItem?.id).toBe('item-0');
    expect(usePracticeStore.getState().itemResults).toEqual({});
  });

  it('shows a verdict for 1,200 ms, records a wrong answer as a mistake, then moves on', async () => {
    const { result, requests } = start([item(0), item(1)], scriptedService([verdict(false)]));
    await settle();
    await act(async () => void result.current.run.submit(answer(' lucd ')));
    await settle();
    expect(sent(requests, 'attempts')[0]?.body).toMatchObject({ submittedAnswer: { answer: ' lucd ' }, responseTimeMs: expect.any(Number) });
    expect(result.current.run.feedback).toEqual({ isCorrect: false, correctAnswer: { correctAnswer: 'lucid' } });
    expect(usePracticeStore.getState().mistakes).toEqual([{ questionIndex: 0, question: 'Q', selectedText: ' lucd ', correctText: 'lucid' }]);
    // The pause is the learner's 1.2 s, not whatever the runner's constant happens to say.
    await pause(1_199);
    expect(result.current.run.currentItemIndex).toBe(0);
    expect(result.current.run.feedback?.isCorrect).toBe(false);
    await pause(1);
    expect(result.current.run.currentItemIndex).toBe(1);
    expect(result.current.run.feedback).toBeNull();
  });

  it('sends one attempt for two quick answers', async () => {
    const { result, requests } = start([item(0), item(1)]);
    await settle();
    await act(async () => {
      void result.current.run.submit(answer('a'));
      void result.current.run.submit(answer('b'));
    });
    await settle();
    expect(sent(requests, 'attempts')).toHaveLength(1);
  });

  it('queues an answer sent offline, paints it pending without a verdict and moves on', async () => {
    const { result } = start([item(0), item(1)], scriptedService(OFFLINE));
    await settle();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    expect(result.current.run.feedback).toBeNull();
    expect(usePracticeStore.getState().itemResults).toEqual({ 0: 'pending' });
    expect((await listPendingAttempts()).map((entry) => [entry.itemId, entry.userId])).toEqual([['item-0', 'u1']]);
    await pause();
    expect(result.current.run.currentItemIndex).toBe(1);
  });

  it('queues an offline answer and a skip under the keys they were sent with, one key per answer', async () => {
    const { result, requests } = start([item(0), item(1, 'Unsupported')], scriptedService([...OFFLINE, ...OFFLINE]));
    await settle();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    await pause();
    await act(async () => void result.current.run.skip());
    await settle();
    const keys = sent(requests, 'attempts').map((request) => request.idempotencyKey);
    expect(keys).toEqual([keys[0], keys[0], keys[2], keys[2]]);
    expect(new Set(keys).size).toBe(2);
    expect((await listPendingAttempts()).map((entry) => entry.id)).toEqual([keys[0], keys[2]]);
  });

  it.each<[string, Reply]>([
    ['a dropped connection', 'network'],
    ['a gateway 504', { error: '<html>Gateway Timeout</html>', status: 504 }],
    ['a gateway 502 with an envelope', { error: { error: { code: 502 } }, status: 502 }],
  ])('sends an answer lost to %s again with its key and shows the verdict the service kept', async (_name, lost) => {
    const { result, requests } = start([item(0), item(1)], scriptedService([lost, verdict(false)]));
    await settle();
    await act(async () => void result.current.run.submit(answer('lucd')));
    await settle();
    const keys = sent(requests, 'attempts').map((request) => request.idempotencyKey);
    expect(keys).toEqual([keys[0], keys[0]]);
    expect(result.current.run.feedback?.isCorrect).toBe(false);
    expect(result.current.run.errorText).toBeNull();
    expect(usePracticeStore.getState().itemResults).toEqual({ 0: false });
    expect(await listPendingAttempts()).toEqual([]);
  });

  it('shows a refused answer and lets the learner answer again', async () => {
    const { result, requests } = start([item(0)], scriptedService([refusal('exercises.session.not_in_progress')]));
    await settle();
    await act(async () => void result.current.run.submit(answer('x')));
    await settle();
    expect(result.current.run.errorText).toBe("This practice session isn't currently in progress.");
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    expect(sent(requests, 'attempts')).toHaveLength(2);
    expect(result.current.run.feedback?.isCorrect).toBe(true);
  });

  it('completes after the last answer and keeps the run’s mistakes for the review', async () => {
    const { result, requests } = start([item(0)], scriptedService([verdict(false)]));
    await settle();
    await act(async () => void result.current.run.submit(answer('x')));
    await settle();
    await pause();
    expect(sent(requests, 'complete')).toHaveLength(1);
    expect(result.current.run.completion).toMatchObject({ score: 50, currentStreak: 2 });
    const store = usePracticeStore.getState();
    expect(store.lastRunMistakes).toHaveLength(1);
    expect(store.lastCompletion).toEqual({ score: 50, completionTime: 4000 });
    expect(store.activeSessionId).toBeNull();
  });

  it('queues the completion behind answers still waiting offline and goes back to the board', async () => {
    const { result, requests } = start([item(0), item(1)], scriptedService([verdict(true), ...OFFLINE]));
    await settle();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    await pause();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    await pause();
    expect(sent(requests, 'complete')).toHaveLength(0);
    expect((await listPendingCompletions()).map((entry) => entry.sessionId)).toEqual(['s1']);
    expect(result.current.location.pathname).toBe('/(protected)/practices');
    expect(usePracticeStore.getState().activeSessionId).toBeNull();
  });

  it('queues a completion that fails for lack of network', async () => {
    const { result } = start([item(0)], scriptedService([], ['network']));
    await settle();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    await pause();
    expect(await listPendingCompletions()).toHaveLength(1);
    expect(result.current.location.pathname).toBe('/(protected)/practices');
  });

  it('returns to a passed-over item when the service refuses an incomplete pass', async () => {
    usePracticeStore.setState({ activeSessionId: 's1', currentItemIndex: 2, itemResults: { 0: true }, mistakes: [] });
    const { result } = start([item(0), item(1), item(2)], scriptedService([], [refusal('exercises.session.incomplete_pass')]));
    await settle();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    await pause();
    expect(result.current.run.currentItemIndex).toBe(1);
  });

  it('offers a retry when the completion fails otherwise, and the retry completes', async () => {
    const { result, requests } = start([item(0)], scriptedService([], [refusal('exercises.session.not_in_progress')]));
    await settle();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    await pause();
    expect(result.current.run.completionFailed).toBe(true);
    expect(result.current.run.errorText).toBe("This practice session isn't currently in progress.");
    await act(async () => void result.current.run.retryCompletion());
    await settle();
    expect(sent(requests, 'complete')).toHaveLength(2);
    expect(result.current.run.completion).not.toBeNull();
  });

  const pastEnd: Array<{ case: string; results: Record<number, ItemResult>; index: number | null }> = [
    { case: 'jumps to the first unanswered item', results: { 0: true }, index: 1 },
    { case: 'completes when every item has a result', results: { 0: true, 1: 'pending' }, index: null },
  ];
  it.each(pastEnd satisfies Array<{ case: string; results: Record<number, boolean | 'pending'>; index: number | null }>)('past the last item it $case', async ({ results, index }) => {
    usePracticeStore.setState({ activeSessionId: 's1', currentItemIndex: 5, itemResults: results, mistakes: [] });
    const { result, requests } = start([item(0), item(1)]);
    await settle();
    if (index === null) expect(sent(requests, 'complete').length + (await listPendingCompletions()).length).toBe(1);
    else expect(result.current.run.currentItemIndex).toBe(index);
  });

  it('skips an unsupported item at once, as a mistake, sending an empty answer', async () => {
    const { result, requests } = start([item(0, 'Puzzle', { instruction: 'Solve' }), item(1)]);
    await settle();
    expect(result.current.run.entry).toBeNull();
    await act(async () => result.current.run.skip());
    await settle();
    expect(result.current.run.currentItemIndex).toBe(1);
    expect(sent(requests, 'attempts')[0]?.body).toMatchObject({ submittedAnswer: {} });
    expect(usePracticeStore.getState().mistakes[0]).toMatchObject({ selectedText: '(no answer)', correctText: 'Skipped - this question could not be shown' });
  });

  it('gives up with an empty answer and "(no answer)" in the mistakes', async () => {
    const { result, requests } = start([item(0)], scriptedService([verdict(false)]));
    await settle();
    await act(async () => result.current.run.giveUp());
    await settle();
    expect(sent(requests, 'attempts')[0]?.body).toMatchObject({ submittedAnswer: { answer: '' } });
    expect(usePracticeStore.getState().mistakes[0]).toMatchObject({ question: 'Sentence 0 ___.', selectedText: '(no answer)', correctText: 'lucid' });
  });

  it('leaves the index on the answered item when the runner goes away during the pause', async () => {
    const { result, unmount } = start([item(0), item(1)]);
    await settle();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    unmount();
    await act(async () => {
      vi.advanceTimersByTime(VERDICT_PAUSE_MS * 2);
    });
    expect(usePracticeStore.getState().currentItemIndex).toBe(0);
    expect(usePracticeStore.getState().itemResults).toEqual({ 0: true });
  });

  it('offers hints only on a Hangman item with an answer, up to min(3, length)', async () => {
    const { result } = start([item(0, 'Hangman', { definition: 'go away' })].map((entry) => ({ ...entry, answerKey: { correctAnswer: 'go' } })));
    await settle();
    expect(result.current.run.hintAvailable).toBe(true);
    expect(result.current.run.hintMax).toBe(2);
    for (let press = 0; press < 4; press += 1) await act(async () => result.current.run.hint());
    expect(result.current.run.hintsUsed).toBe(2);
  });
});

describe('practice runner when the device cannot keep what the service did not get', () => {
  /** Every write to the offline queues fails, as with a full disk. */
  const failWrites = () =>
    vi.spyOn(IDBObjectStore.prototype, 'add').mockImplementation(() => {
      throw new DOMException('The disk is full', 'QuotaExceededError');
    });
  const answerNotKept = "You're offline and this answer couldn't be kept on this device. Answer again to retry.";
  // Online, the answer went out and its answer was lost: no missing network is named.
  const unconfirmedNotKept = "We couldn't confirm this answer, and this device couldn't keep it to retry. Answer again to retry.";
  const deviceOnline = (online: boolean) => vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
  beforeEach(() => deviceOnline(false));
  afterEach(() => vi.restoreAllMocks());

  it.each([
    [false, answerNotKept],
    [true, unconfirmedNotKept],
  ])('tells an answer it could not keep (device online: %s), marks nothing and lets the item be answered again', async (online, told) => {
    deviceOnline(online);
    const writes = failWrites();
    const { result, requests } = start([item(0), item(1)], scriptedService(OFFLINE));
    await settle();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    expect(result.current.run.errorText).toBe(told);
    expect(usePracticeStore.getState().itemResults).toEqual({});
    await pause();
    expect(result.current.run.currentItemIndex).toBe(0);

    // Answered again, the first answer goes out again under its key: the service may hold it already.
    writes.mockRestore();
    await act(async () => void result.current.run.submit(answer('lucky')));
    await settle();
    const attempts = sent(requests, 'attempts');
    expect(attempts.map((request) => request.idempotencyKey)).toEqual(Array(3).fill(attempts[0]?.idempotencyKey));
    expect(attempts.map((request) => request.body)).toEqual(Array(3).fill({ submittedAnswer: { answer: 'lucid' }, responseTimeMs: expect.any(Number) }));
    expect(result.current.run.feedback?.isCorrect).toBe(true);
    expect(result.current.run.errorText).toBeNull();
  });

  it('gives an answer the service refused a new key when the learner answers again', async () => {
    const { result, requests } = start([item(0)], scriptedService([refusal('exercises.attempt.invalid', 400)]));
    await settle();
    await act(async () => void result.current.run.submit(answer('x')));
    await settle();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    const keys = sent(requests, 'attempts').map((request) => request.idempotencyKey);
    expect(keys).toHaveLength(2);
    expect(keys[1]).not.toBe(keys[0]);
  });

  it('keeps a skip it could neither send nor keep on the item, and skips once it can', async () => {
    const writes = failWrites();
    const { result } = start([item(0, 'Puzzle'), item(1)], scriptedService([...OFFLINE, ...OFFLINE]));
    await settle();
    await act(async () => result.current.run.skip());
    await settle();
    expect(result.current.run.errorText).toBe(answerNotKept);
    expect(result.current.run.currentItemIndex).toBe(0);
    expect(usePracticeStore.getState().mistakes).toEqual([]);

    writes.mockRestore();
    await act(async () => result.current.run.skip());
    await settle();
    expect(result.current.run.currentItemIndex).toBe(1);
    expect((await listPendingAttempts()).map((entry) => entry.itemId)).toEqual(['item-0']);
  });

  it('completes a session whose skipped answer waits offline only behind that answer', async () => {
    const { result, requests } = start([item(0, 'Puzzle')], scriptedService(OFFLINE));
    await settle();
    await act(async () => result.current.run.skip());
    await settle();
    expect(sent(requests, 'complete')).toHaveLength(0);
    expect((await listPendingCompletions()).map((entry) => entry.sessionId)).toEqual(['s1']);
    expect(result.current.location.pathname).toBe('/(protected)/practices');
  });

  it('offers a retry for an offline completion it could not keep', async () => {
    const writes = failWrites();
    const { result, requests } = start([item(0)], scriptedService([], ['network', 'network']));
    await settle();
    await act(async () => void result.current.run.submit(answer('lucid')));
    await settle();
    await pause();
    expect(result.current.run.completionFailed).toBe(true);
    expect(result.current.run.errorText).toBe("This practice couldn't be finished, and this device couldn't keep it for later. Try again.");
    expect(result.current.location.pathname).toBe('/practice/s1');

    writes.mockRestore();
    await act(async () => void result.current.run.retryCompletion());
    await settle();
    expect(sent(requests, 'complete')).toHaveLength(2);
    expect(await listPendingCompletions()).toHaveLength(1);
    expect(result.current.location.pathname).toBe('/(protected)/practices');
  });
});
