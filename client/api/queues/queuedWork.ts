// All the work a learner has waiting on this device, across the queues: drained in one run,
// counted in one figure.
import type { ApiClient, LearnerSession } from '@/api/core';
import { drainPendingAttempts, dropPendingAttemptsOf, listPendingAttempts, listPendingCompletions, type AttemptDrainResult } from './pendingAttempts';
import { countPendingPreferences, drainPendingPreferences, dropPendingPreferencesOf } from './pendingPreferences';
import { drainPendingVocabularies, dropPendingVocabulariesOf, listPendingVocabularies } from './pendingVocabularies';
import { ownedBy } from './queueStorage';

export interface QueuesDrainResult {
  attempts: AttemptDrainResult;
  words: { succeeded: number };
  preferences: { succeeded: number };
  /** Some work is left: a replay was told "retry later", or the session ended. */
  stopped: boolean;
}

export interface DrainOptions {
  /**
   * Ends the run at the first queue that stopped, leaving the later queues untried: for a
   * learner who waits on it, a service that fails or stalls costs one failure, not one per queue.
   */
  endAtFirstStop?: boolean;
}

const UNTRIED = { succeeded: 0, stopped: true } as const;

/** Replays the session's learner's answers and completions, then saved words, then preferences. */
export async function drainQueues(client: ApiClient, session: LearnerSession, { endAtFirstStop = false }: DrainOptions = {}): Promise<QueuesDrainResult> {
  const attempts = await drainPendingAttempts(client, session);
  const words = endAtFirstStop && attempts.stopped ? UNTRIED : await drainPendingVocabularies(client, session);
  const preferences = endAtFirstStop && words.stopped ? UNTRIED : await drainPendingPreferences(client, session);
  return { attempts, words, preferences, stopped: attempts.stopped || words.stopped || preferences.stopped };
}

/** How many items of the learner's work wait on this device to be sent. */
export async function countQueuedWork(learner: string): Promise<number> {
  const [attempts, completions, words, preferences] = await Promise.all([
    listPendingAttempts(),
    listPendingCompletions(),
    listPendingVocabularies(),
    countPendingPreferences(learner),
  ]);
  return ownedBy(attempts, learner).length + ownedBy(completions, learner).length + ownedBy(words, learner).length + preferences;
}

/** Drops all the learner's work waiting on this device: for an account that is gone, it can go nowhere. */
export async function dropQueuedWork(learner: string): Promise<void> {
  await Promise.all([dropPendingAttemptsOf(learner), dropPendingVocabulariesOf(learner), dropPendingPreferencesOf(learner)]);
}
