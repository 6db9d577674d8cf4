import { focusManager, QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createQueryClient, type RequestDescription } from '../core';
import { fakeApiClient, type FakeAnswer } from '../vocabulary/fakeApiClient';
import { vocabularyKeys } from '../vocabulary/keys';
import { useCompleteSessionMutation } from './completeSession';
import { useChallengeForSessionQuery } from './challengeForSession';
import { practiceKeys } from './keys';
import { usePracticeQueue } from './practiceQueue';
import { usePracticeSession } from './practiceSession';
import { useSubmitAttemptMutation } from './submitAttempt';
import { wordLogQueryKey } from './wordLogs';

const PROFILE = { id: 'p1', targetLanguage: 'de', isDefault: true, archivedAt: null };
const ok = (data: unknown): FakeAnswer => ({ data: { data: data } });

/** The service: the learner's profiles, then whatever `answer` says for the practice paths. */
function service(answer: (request: RequestDescription) => FakeAnswer) {
  return fakeApiClient((request) => (request.path === '/v1/preferences/profiles' ? ok([PROFILE]) : answer(request)));
}

const asked = (requests: RequestDescription[], path: string) => requests.filter((request) => request.path === path).length;

let queryClient: QueryClient;
function mount<T>(hook: () => T) {
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
  return renderHook(hook, { wrapper });
}
const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

beforeEach(() => {
  vi.useFakeTimers();
  // The app's own cache rules (one retry a second later), so a hook's own rule shows.
  queryClient = createQueryClient();
});
afterEach(() => {
  queryClient.clear();
  vi.useRealTimers();
});

describe('practice session', () => {
  it('is fetched once on opening, under the active profile, and every 3 s while being written', async () => {
    const statuses = ['Generating', 'Generating', 'Ready'];
    const { client, requests } = service(() => ok({ id: 's1', status: statuses.shift() ?? 'Ready', items: [] }));
    const { result } = mount(() => usePracticeSession(client, 's1'));
    const sessionGets = () => asked(requests, '/v1/exercises/sessions/{id}');
    await wait(0);
    expect(sessionGets()).toBe(1);
    expect(queryClient.getQueryData(practiceKeys.session('p1', 's1'))).toMatchObject({ status: 'Generating' });
    expect(queryClient.getQueryData(practiceKeys.session(null, 's1'))).toBeUndefined();
    await wait(2_900);
    expect(sessionGets()).toBe(1);
    await wait(100);
    expect(sessionGets()).toBe(2);
    await wait(3_000);
    await wait(10);
    expect(sessionGets()).toBe(3);
    expect(result.current.data?.status).toBe('Ready');
    await wait(12_000);
    expect(sessionGets()).toBe(3);

    // A written session is not read again when the window regains focus or another screen mounts it.
    await wait(60_000);
    act(() => {
      focusManager.setFocused(false);
      focusManager.setFocused(true);
    });
    mount(() => usePracticeSession(client, 's1'));
    await wait(10);
    expect(sessionGets()).toBe(3);
  });

  it('is fetched without a profile when the profiles cannot be read', async () => {
    const { client, requests } = fakeApiClient((request) =>
      request.path === '/v1/preferences/profiles' ? { error: { error: { errorCode: 'server.error', code: 500 } } } : ok({ id: 's1', status: 'Ready', items: [] }),
    );
    const { result } = mount(() => usePracticeSession(client, 's1'));
    await wait(5_000);
    expect(asked(requests, '/v1/exercises/sessions/{id}')).toBe(1);
    expect(result.current.data?.status).toBe('Ready');
  });
});

describe('review queue', () => {
  it.each([
    ['due words without prepared items', 4, { dueWordCount: 3, items: [] }],
    ['nothing due', 1, { dueWordCount: 0, items: [] }],
    ['prepared items', 1, { dueWordCount: 3, items: [{}] }],
  ])('with %s is asked %i times in 6 s', async (_case, times, queue) => {
    const { client, requests } = service(() => ok({ nextDueAt: null, reviewedToday: 0, ...queue }));
    mount(() => usePracticeQueue(client));
    await wait(6_000);
    expect(asked(requests, '/v1/practice/queue')).toBe(times);
  });

  it('is kept while cached, and read again when the board shows after a practice moved its words', async () => {
    const due = [8, 1];
    const { client, requests } = service((request) =>
      request.path === '/v1/exercises/sessions/{id}/items/{itemId}/attempts'
        ? ok({ isCorrect: true, correctAnswer: {} })
        : ok({ dueWordCount: due.shift() ?? 1, items: [{}], nextDueAt: null, reviewedToday: 0 }),
    );
    const useBoardQueue = () => usePracticeQueue(client);
    const first = mount(useBoardQueue);
    await wait(10);
    expect(first.result.current.data?.dueWordCount).toBe(8);
    first.unmount();
    mount(useBoardQueue).unmount();
    await wait(10);
    expect(asked(requests, '/v1/practice/queue')).toBe(1);

    const runner = mount(() => useSubmitAttemptMutation(client));
    await act(() => runner.result.current.mutateAsync({ sessionId: 's1', itemId: 'i1', submittedAnswer: { answer: 'x' }, responseTimeMs: 1 }));
    runner.unmount();
    expect(asked(requests, '/v1/practice/queue')).toBe(1);
    const again = mount(useBoardQueue);
    await wait(10);
    expect(asked(requests, '/v1/practice/queue')).toBe(2);
    expect(again.result.current.data?.dueWordCount).toBe(1);
  });
});

describe('duel of a session', () => {
  it('answers nothing for a session without a duel, after one request and without an error', async () => {
    const { client, requests } = service(() => ({ error: { error: { errorCode: 'challenge.not_found', code: 404 } } }));
    const { result } = mount(() => useChallengeForSessionQuery(client, 's1'));
    await wait(5_000);
    expect(result.current.isSuccess).toBe(true);
    expect(result.current.data).toBeNull();
    expect(requests).toHaveLength(1);
  });

  it('reports another failure after one request', async () => {
    const { client, requests } = service(() => ({ error: { error: { errorCode: 'server.error', code: 500 } } }));
    const { result } = mount(() => useChallengeForSessionQuery(client, 's1'));
    await wait(5_000);
    expect(result.current.isError).toBe(true);
    expect(requests).toHaveLength(1);
  });
});

describe('completing a session', () => {
  it('refreshes that session under every profile, the lists and figures the answers move, and leaves other sessions alone', async () => {
    const { client } = service(() => ok({ sessionId: 's1', score: 80, completionTimeMs: 1, countsTowardLeaderboard: true, streakCredited: true, currentStreak: 1 }));
    const keys = {
      mine: practiceKeys.session('p1', 's1'),
      mineElsewhere: practiceKeys.session('p2', 's1'),
      other: practiceKeys.session('p1', 's2'),
      list: practiceKeys.list('p1', {}),
      queue: practiceKeys.queue('p1'),
      band: practiceKeys.words('p1', 'learning', 12),
      wordLog: wordLogQueryKey('p1', 'voc-lucid'),
      stats: vocabularyKeys.exerciseStats('p1'),
    };
    for (const key of Object.values(keys)) queryClient.setQueryData(key, { seeded: true });
    const { result } = mount(() => useCompleteSessionMutation(client));
    await act(() => result.current.mutateAsync('s1'));
    const invalidated = (key: readonly unknown[]) => queryClient.getQueryState(key)?.isInvalidated;
    expect(invalidated(keys.mine)).toBe(true);
    expect(invalidated(keys.mineElsewhere)).toBe(true);
    for (const moved of [keys.list, keys.queue, keys.band, keys.wordLog, keys.stats]) expect(invalidated(moved)).toBe(true);
    expect(invalidated(keys.other)).toBe(false);
  });
});
