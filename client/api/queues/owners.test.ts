import { beforeEach, describe, expect, it } from 'vitest';
import type { ApiClient, LearnerSession, RequestDescription } from '@/api/core';
import type { CreateVocabularyPayload } from '@/api/vocabulary/types';
import { drainPendingAttempts, enqueuePendingAttempt, enqueuePendingCompletion } from './pendingAttempts';
import { addPendingPreferences, drainPendingPreferences } from './pendingPreferences';
import { drainPendingVocabularies, enqueuePendingVocabulary } from './pendingVocabularies';
import { countQueuedWork } from './queuedWork';
import { endableSession, signedIn } from './sessions.testing';

// Queued work belongs to the learner who did it: a drain sends it only under that learner's
// session, and a sign-out (or another learner signing in) stops the drain, a send in flight too.

interface Sent {
  path: string;
  asLearner: string | undefined;
  aborted: () => boolean;
}

/**
 * A service that holds the first request until it is let go (or its signal aborts) and takes
 * every request after it; it notes who each one was sent for.
 */
function holdingClient() {
  const sent: Sent[] = [];
  let held: (() => void) | null = null;
  let arrived: () => void = () => undefined;
  const firstArrived = new Promise<void>((resolve) => (arrived = resolve));
  const client: ApiClient = {
    baseUrl: 'http://service.test',
    use: () => undefined,
    async request<T>(request: RequestDescription) {
      const { signal } = request;
      sent.push({ path: request.path, asLearner: request.asLearner, aborted: () => signal?.aborted === true });
      if (sent.length === 1) {
        arrived();
        await new Promise<void>((resolve, reject) => {
          held = resolve;
          const cancel = () => reject(new DOMException('aborted', 'AbortError'));
          if (signal?.aborted) cancel();
          signal?.addEventListener('abort', cancel);
        });
      }
      return { data: {} as T, response: new Response(null, { status: 200 }) };
    },
  };
  return { client, sent, firstArrived, release: () => held?.() };
}

type Drain = (client: ApiClient, session: LearnerSession) => Promise<{ stopped: boolean }>;

interface QueueCase {
  queue: string;
  /** Queues two items of work for `learner`. */
  queueTwo: (learner: string) => Promise<unknown>;
  drain: Drain;
}

const word = (lemma: string) => ({ lemma }) as unknown as CreateVocabularyPayload;

const QUEUES: QueueCase[] = [
  {
    queue: 'saved words',
    queueTwo: async (learner) => {
      await enqueuePendingVocabulary(word(`${learner}-a`), learner);
      await enqueuePendingVocabulary(word(`${learner}-b`), learner);
    },
    drain: drainPendingVocabularies,
  },
  {
    queue: 'practice answers and completions',
    queueTwo: async (learner) => {
      await enqueuePendingAttempt({ sessionId: `${learner}-s`, itemId: 'i1', submittedAnswer: {}, responseTimeMs: 5, userId: learner });
      await enqueuePendingCompletion(`${learner}-s`, learner);
    },
    drain: drainPendingAttempts,
  },
  {
    queue: 'preferences',
    queueTwo: (learner) => addPendingPreferences(learner, { themeMode: 'light', colorPalette: `${learner}-palette` }),
    drain: drainPendingPreferences,
  },
];

beforeEach(() => localStorage.clear());

describe.each(QUEUES)('the $queue of two learners on one device', ({ queueTwo, drain }) => {
  it('go out only under their own learner, and a sign-out stops the drain with a send in flight', async () => {
    await queueTwo('ada');
    await queueTwo('bo');
    expect([await countQueuedWork('ada'), await countQueuedWork('bo')]).toEqual([2, 2]);

    const service = holdingClient();
    const ada = endableSession('ada');
    const draining = drain(service.client, ada.session);
    await service.firstArrived;
    ada.signOut();
    expect(await draining).toMatchObject({ stopped: true });
    // The send in flight was cancelled; nothing more went out, and Ada's work waits for her.
    expect(service.sent).toHaveLength(1);
    expect(service.sent[0]?.aborted()).toBe(true);
    expect([await countQueuedWork('ada'), await countQueuedWork('bo')]).toEqual([2, 2]);

    const later = holdingClient();
    const bo = drain(later.client, signedIn('bo'));
    await later.firstArrived;
    later.release();
    expect(await bo).toMatchObject({ stopped: false });
    expect(later.sent.every((request) => request.asLearner === 'bo')).toBe(true);
    expect([await countQueuedWork('ada'), await countQueuedWork('bo')]).toEqual([2, 0]);

    const again = holdingClient();
    const back = drain(again.client, signedIn('ada'));
    await again.firstArrived;
    again.release();
    await back;
    expect(again.sent.map((request) => request.asLearner)).toEqual(again.sent.map(() => 'ada'));
    expect(await countQueuedWork('ada')).toBe(0);
  });

  it('send nothing once the session has ended', async () => {
    await queueTwo('ada');
    const service = holdingClient();
    const { session, signOut } = endableSession('ada');
    signOut();
    expect(await drain(service.client, session)).toMatchObject({ stopped: true });
    expect(service.sent).toEqual([]);
    expect(await countQueuedWork('ada')).toBe(2);
  });
});
