import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/api/auth';
import { unsignedJwt } from '@/api/auth/testTokens';
import { TIME_LIMITS_KEY } from '@/api/core/timeLimits';
import { countQueuedWork, enqueuePendingAttempt, enqueuePendingVocabulary } from '@/api/queues';
import { init } from '@/i18n';
import { watchLearnerSession } from '@/api/auth';
import { apiClient } from '@/api/core';
import { drainQueues } from '@/api/queues';
import { askWhileWaiting, confirmAction, type ConfirmActionOptions, type QuestionAnswer } from '@/services';
import { askSignOut } from './signOutQuestion';
import { useSignOutWaitStore } from './signOutWait';

vi.mock('@/api/auth/logout', async () => {
  const { useAuthStore: store } = await import('@/api/auth/store');
  return { logout: vi.fn(async () => store.getState().clearSession()), endSessionUrl: vi.fn() };
});

vi.mock('@/services', async (original) => ({
  ...(await original<typeof import('@/services')>()),
  confirmAction: vi.fn(),
  askWhileWaiting: vi.fn(() => null),
}));

/** The confirm button, the cancel button, or the question closed without a choice. */
type Answer = 'yes' | 'no' | 'closed';

interface Asked {
  text: string;
  cancelLabel: string;
  confirmLabel: string;
}

/** Answers the questions asked in turn; notes each one's title and message, and its buttons. */
function answering(script: readonly Answer[]): Asked[] {
  const answers = [...script];
  const asked: Asked[] = [];
  vi.mocked(confirmAction).mockImplementation((options: ConfirmActionOptions) => {
    asked.push({ text: `${options.title}\n\n${options.message}`, cancelLabel: options.cancelLabel, confirmLabel: options.confirmLabel });
    const answer = answers.shift() ?? 'closed';
    queueMicrotask(() => {
      if (answer === 'yes') options.onConfirm();
      else if (answer === 'no') options.onCancel?.();
      else (options.onDismiss ?? options.onCancel)?.();
    });
  });
  return asked;
}

const wordSaved = () => Response.json({ data: { id: 'uv1', vocabularyId: 'v1', createdAt: '', vocabulary: {} } }, { status: 201 });

/** A service that answers every request with `status`; answers the list of paths it was sent. */
function serviceAnswering(status: number): string[] {
  const sent: string[] = [];
  vi.stubGlobal('fetch', async (input: RequestInfo | URL) => {
    sent.push(new URL(input instanceof Request ? input.url : String(input)).pathname);
    return status === 201 ? wordSaved() : new Response('', { status });
  });
  return sent;
}

const signedIn = () => useAuthStore.getState().isAuthenticated;

async function leaveTwoUnsent(): Promise<void> {
  await enqueuePendingVocabulary({ lemma: 'one' } as never, 'ada');
  await enqueuePendingVocabulary({ lemma: 'two' } as never, 'ada');
  await enqueuePendingVocabulary({ lemma: 'theirs' } as never, 'bo');
}

beforeAll(() => init());
beforeEach(() => {
  localStorage.clear();
  useAuthStore.getState().setSession({ accessToken: unsignedJwt({ sub: 'ada' }) });
});
afterEach(() => {
  vi.mocked(confirmAction).mockReset();
  vi.mocked(askWhileWaiting).mockReset().mockReturnValue(null);
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('the sign-out question', () => {
  it.each<{ answer: Answer; signedOut: boolean }>([
    { answer: 'yes', signedOut: true },
    { answer: 'no', signedOut: false },
    { answer: 'closed', signedOut: false },
  ])('with nothing unsent asks once, as it always did (answer: $answer)', async ({ answer, signedOut }) => {
    const asked = answering([answer]);
    await askSignOut();
    expect(asked.map(({ text }) => text)).toEqual(['Sign Out\n\nSign out of Quillo on this device?']);
    expect(signedIn()).toBe(!signedOut);
  });

  it.each<{ choice: string; answers: Answer[]; service: number; unsentAfter: number; signedOut: boolean; questions: number }>([
    { choice: '"Cancel" at first changes nothing', answers: ['no'], service: 201, unsentAfter: 2, signedOut: false, questions: 1 },
    { choice: 'closing the first question changes nothing', answers: ['closed'], service: 201, unsentAfter: 2, signedOut: false, questions: 1 },
    { choice: '"Sign out now" keeps both items for the learner', answers: ['yes', 'no'], service: 201, unsentAfter: 2, signedOut: true, questions: 2 },
    { choice: 'closing the wait question signs nobody out and sends nothing', answers: ['yes', 'closed'], service: 201, unsentAfter: 2, signedOut: false, questions: 2 },
    { choice: '"Wait" sends them, then signs out', answers: ['yes', 'yes'], service: 201, unsentAfter: 0, signedOut: true, questions: 2 },
    {
      choice: '"Wait" while the service fails tells what is left, and "Cancel" stays signed in',
      answers: ['yes', 'yes', 'no'],
      service: 503,
      unsentAfter: 2,
      signedOut: false,
      questions: 3,
    },
    { choice: '"Wait" while the service fails, then closing the last question, stays signed in', answers: ['yes', 'yes', 'closed'], service: 503, unsentAfter: 2, signedOut: false, questions: 3 },
    { choice: '"Wait" while the service fails, then "Sign Out", signs out and keeps both', answers: ['yes', 'yes', 'yes'], service: 503, unsentAfter: 2, signedOut: true, questions: 3 },
  ])('with two items unsent says so; $choice', async ({ answers, service, unsentAfter, signedOut, questions }) => {
    await leaveTwoUnsent();
    const sent = serviceAnswering(service);
    const asked = answering(answers);
    await askSignOut();
    expect(asked[0]?.text).toBe(
      "Sign Out\n\nSign out of Quillo on this device?\n\n2 items of your work haven't reached Quillo yet. They stay on this device for you and are sent when you sign in again.",
    );
    expect(asked.slice(1, 2)).toEqual(
      questions > 1 ? [{ text: 'Not sent yet\n\nWait until all 2 are sent, then sign out?', cancelLabel: 'Sign out now', confirmLabel: 'Wait' }] : [],
    );
    if (questions > 2) expect(asked[2]?.text).toMatch(/^Sign Out\n\n2 items couldn't be sent right now\..* Sign out anyway\?$/);
    expect(asked).toHaveLength(questions);
    expect(signedIn()).toBe(!signedOut);
    expect([await countQueuedWork('ada'), await countQueuedWork('bo')]).toEqual([unsentAfter, 1]);
    // Only "Wait" sends, and only the learner's own items.
    expect(sent.filter((path) => path === '/v1/vocabularies')).toHaveLength(answers[1] === 'yes' ? (service === 201 ? 2 : 1) : 0);
  });

  it("a provider that never ends the last learner's session there does not hold off the next learner's sign-out", async () => {
    const { logout } = await import('@/api/auth/logout');
    // The device signs out at once; telling the provider never ends.
    vi.mocked(logout).mockImplementationOnce(() => {
      useAuthStore.getState().clearSession();
      return new Promise<void>(() => undefined);
    });
    answering(['yes', 'yes']);
    await askSignOut();
    expect(signedIn()).toBe(false);
    useAuthStore.getState().setSession({ accessToken: unsignedJwt({ sub: 'bo' }) });
    await askSignOut();
    expect(signedIn()).toBe(false);
  });

  it('while it waits, the sign-out controls are told how many items are being sent, and a second press asks nothing', async () => {
    await leaveTwoUnsent();
    let answer: (response: Response) => void = () => undefined;
    let requests = 0;
    vi.stubGlobal('fetch', () => {
      requests += 1;
      return requests === 1 ? new Promise<Response>((resolve) => (answer = resolve)) : Promise.resolve(wordSaved());
    });
    const asked = answering(['yes', 'yes']);
    const signingOut = askSignOut();
    await vi.waitFor(() => expect(requests).toBe(1));
    expect(useSignOutWaitStore.getState().sending).toBe(2);

    await askSignOut();
    expect(asked).toHaveLength(2);

    answer(wordSaved());
    await signingOut;
    expect(useSignOutWaitStore.getState().sending).toBeNull();
    expect(signedIn()).toBe(false);
    expect(await countQueuedWork('ada')).toBe(0);
  });

  it('a stalled service costs the wait one deadline: the queues after the one that stopped are not tried', async () => {
    localStorage.setItem(TIME_LIMITS_KEY, JSON.stringify({ requestDeadlineMs: 50 }));
    await enqueuePendingAttempt({ sessionId: 's1', itemId: 'i1', submittedAnswer: 'a', responseTimeMs: 900, userId: 'ada' } as never);
    await enqueuePendingVocabulary({ lemma: 'one' } as never, 'ada');
    const sent: string[] = [];
    vi.stubGlobal('fetch', (input: RequestInfo | URL, init?: RequestInit) => {
      sent.push(new URL(input instanceof Request ? input.url : String(input)).pathname);
      return new Promise<Response>((_, reject) => init?.signal?.addEventListener('abort', () => reject(new DOMException('stalled', 'AbortError'))));
    });
    const asked = answering(['yes', 'yes', 'no']);
    await askSignOut();
    expect(asked[2]?.text).toMatch(/^Sign Out\n\n2 items couldn't be sent right now\./);
    // The wait's own limit is that deadline too: on a busy machine it may end before the first send.
    expect(sent).not.toContain('/v1/vocabularies');
    expect(signedIn()).toBe(true);
  });

  it.each<{ answer: QuestionAnswer; signedOut: boolean }>([
    { answer: 'cancel', signedOut: false },
    { answer: 'dismiss', signedOut: false },
    { answer: 'confirm', signedOut: true },
  ])('the wait ends at once with the learner\'s choice on its question, and the items stay queued (answer: $answer)', async ({ answer, signedOut }) => {
    await leaveTwoUnsent();
    // A service that never answers; a cancelled send ends, as the browser's does.
    vi.stubGlobal('fetch', (_input: RequestInfo | URL, init?: RequestInit) =>
      new Promise<Response>((_, reject) => init?.signal?.addEventListener('abort', () => reject(new DOMException('cancelled', 'AbortError')))),
    );
    const close = vi.fn();
    let choose: (value: QuestionAnswer) => void = () => undefined;
    vi.mocked(askWhileWaiting).mockReturnValue({ answer: new Promise((resolve) => (choose = resolve)), close });
    const asked = answering(['yes', 'yes']);
    const signingOut = askSignOut();
    await vi.waitFor(() => expect(useSignOutWaitStore.getState().sending).toBe(2));
    expect(vi.mocked(askWhileWaiting).mock.calls[0]?.[0]).toEqual({
      title: 'Sign Out',
      message: 'Sending 2 items before signing out…',
      cancelLabel: 'Cancel',
      confirmLabel: 'Sign out now',
    });
    choose(answer);
    await signingOut;
    expect(asked).toHaveLength(2);
    expect(close).toHaveBeenCalled();
    expect(useSignOutWaitStore.getState().sending).toBeNull();
    expect(signedIn()).toBe(!signedOut);
    expect(await countQueuedWork('ada')).toBe(2);
  });

  it('waits one deadline at most, also while another replay of the page holds the queues', async () => {
    localStorage.setItem(TIME_LIMITS_KEY, JSON.stringify({ requestDeadlineMs: 50 }));
    await leaveTwoUnsent();
    // The page's own replay is stuck on a send that never ends, holding the queue's lock.
    let sends = 0;
    let unstick: () => void = () => undefined;
    vi.stubGlobal('fetch', () => {
      sends += 1;
      return new Promise<Response>((resolve) => (unstick = () => resolve(new Response('', { status: 503 }))));
    });
    const pageReplay = watchLearnerSession('ada');
    const replayed = drainQueues(apiClient, pageReplay);
    await vi.waitFor(() => expect(sends).toBe(1));

    const asked = answering(['yes', 'yes', 'no']);
    await askSignOut();
    expect(asked[2]?.text).toMatch(/^Sign Out\n\n2 items couldn't be sent right now\./);
    expect(sends).toBe(1);
    expect(signedIn()).toBe(true);
    unstick();
    await replayed;
    pageReplay.end();
  });
});
