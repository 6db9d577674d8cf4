// Sessions for tests of the queues: a learner signed in for as long as the test says.
import type { LearnerSession } from '@/api/core';

/** A session of `learner` that stays signed in. */
export function signedIn(learner: string): LearnerSession {
  return { learner, signal: new AbortController().signal };
}

/** A session of `learner` and the sign-out that ends it. */
export function endableSession(learner: string): { session: LearnerSession; signOut: () => void } {
  const controller = new AbortController();
  return { session: { learner, signal: controller.signal }, signOut: () => controller.abort() };
}
