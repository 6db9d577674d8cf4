import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/api/auth';
import { unsignedJwt } from '@/api/auth/testTokens';
import { countQueuedWork, enqueuePendingVocabulary } from '@/api/queues';
import { init } from '@/i18n';
import { askSignOut } from './signOutQuestion';

vi.mock('@/api/auth/logout', async () => {
  const { useAuthStore: store } = await import('@/api/auth/store');
  return { logout: vi.fn(async () => store.getState().clearSession()), endSessionUrl: vi.fn() };
});

/** The learner's answers to the questions asked, in order; each question's text is noted. */
function answering(answers: boolean[]): string[] {
  const asked: string[] = [];
  vi.spyOn(window, 'confirm').mockImplementation((text) => {
    asked.push(String(text));
    return answers.shift() ?? false;
  });
  return asked;
}

/** A service that answers every save with `status`. */
function serviceAnswering(status: number): void {
  vi.stubGlobal('fetch', async () => Response.json({ data: { id: 'uv1', vocabularyId: 'v1', createdAt: '', vocabulary: {} } }, { status }));
}

const signedIn = () => useAuthStore.getState().isAuthenticated;

beforeAll(() => init());
beforeEach(() => {
  localStorage.clear();
  useAuthStore.getState().setSession({ accessToken: unsignedJwt({ sub: 'ada' }) });
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('the sign-out question', () => {
  it.each([
    { answer: true, signedOut: true },
    { answer: false, signedOut: false },
  ])('with nothing unsent asks once, as it always did (yes: $answer)', async ({ answer, signedOut }) => {
    const asked = answering([answer]);
    await askSignOut();
    expect(asked).toEqual(['Sign Out\n\nSign out of Quillo on this device?']);
    expect(signedIn()).toBe(!signedOut);
  });

  it.each([
    {
      choice: 'signing out now keeps both items for the learner',
      answers: [true, false],
      service: 201,
      unsentAfter: 2,
      signedOut: true,
      questions: 2,
    },
    { choice: 'waiting sends them, then signs out', answers: [true, true], service: 201, unsentAfter: 0, signedOut: true, questions: 2 },
    {
      choice: 'waiting while the service fails tells what is left, and "Cancel" stays signed in',
      answers: [true, true, false],
      service: 503,
      unsentAfter: 2,
      signedOut: false,
      questions: 3,
    },
    { choice: '"Cancel" at first changes nothing', answers: [false], service: 201, unsentAfter: 2, signedOut: false, questions: 1 },
  ])('with two items unsent says so; $choice', async ({ answers, service, unsentAfter, signedOut, questions }) => {
    await enqueuePendingVocabulary({ lemma: 'one' } as never, 'ada');
    await enqueuePendingVocabulary({ lemma: 'two' } as never, 'ada');
    await enqueuePendingVocabulary({ lemma: 'theirs' } as never, 'bo');
    serviceAnswering(service);
    const asked = answering(answers);
    await askSignOut();
    expect(asked[0]).toBe(
      "Sign Out\n\nSign out of Quillo on this device?\n\n2 items of your work haven't reached Quillo yet. They stay on this device for you and are sent when you sign in again.",
    );
    expect(asked.slice(1, 2)).toEqual(questions > 1 ? ['Not sent yet\n\nWait until all 2 are sent, then sign out?'] : []);
    if (questions > 2) expect(asked[2]).toMatch(/^Sign Out\n\n2 items couldn't be sent right now\..* Sign out anyway\?$/);
    expect(asked).toHaveLength(questions);
    expect(signedIn()).toBe(!signedOut);
    expect([await countQueuedWork('ada'), await countQueuedWork('bo')]).toEqual([unsentAfter, 1]);
  });
});
