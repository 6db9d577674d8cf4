// Deferred work (the offline queues) runs for one learner at a time: this is the session it
// runs under, ended the moment that learner signs out or another one signs in.
import { LearnerChangedError, type LearnerSession } from '../core/client';
import { useAuthStore, type AuthState } from './store';

export interface WatchedLearnerSession extends LearnerSession {
  /** Ends the session for this work (its signal aborts) and stops watching the sign-in. */
  end(): void;
}

function isSignedIn(state: AuthState, learner: string): boolean {
  return state.isAuthenticated && state.user?.id === learner;
}

/**
 * The session of `learner` as it stands now. Its signal aborts, with a send in flight too, as
 * soon as the page's session store holds anyone else or nobody; a refreshed token of the same
 * learner keeps it.
 */
export function watchLearnerSession(learner: string): WatchedLearnerSession {
  const controller = new AbortController();
  let unsubscribe: () => void = () => undefined;
  const end = () => {
    unsubscribe();
    if (!controller.signal.aborted) controller.abort(new LearnerChangedError(learner));
  };
  if (isSignedIn(useAuthStore.getState(), learner)) {
    unsubscribe = useAuthStore.subscribe((state) => {
      if (!isSignedIn(state, learner)) end();
    });
  } else {
    end();
  }
  return { learner, signal: controller.signal, end };
}
