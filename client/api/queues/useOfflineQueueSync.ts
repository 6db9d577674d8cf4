import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { apiClient } from '@/api/core';
import { useAuth, watchLearnerSession } from '@/api/auth';
import { loadOfflineQueues } from './loadOfflineQueues';
import { onQueued } from './queueEvents';
import { isQueueStorageError, onQueueDatabaseRecovered } from './storageStatus';

/** The pause before a replay that was told "retry later" is tried again; each failed round doubles it. */
export const QUEUE_RETRY_FIRST_MS = 5_000;
const QUEUE_RETRY_MAX_MS = 60_000;

/**
 * Replays the offline queues for the signed-in learner at start, whenever the page is shown
 * again, as soon as a damaged queue database was made again, and a moment after this page
 * queued something. A replay that could not reach the service (or was told to retry later) is
 * tried again by itself, with a growing pause, so what waits in the queue reaches the service
 * once it answers again. Each replay runs under the learner's session and ends with it.
 */
export function useOfflineQueueSync(): void {
  const { user } = useAuth();
  const userId = user?.id ?? null;
  const queryClient = useQueryClient();
  const draining = useRef(false);
  // A drain asked for while one runs (the database made again, the page shown, another learner
  // signed in) runs once that one has ended, for the learner signed in then: the running one may
  // already be past what the new reason brings.
  const askedAgain = useRef(false);
  const signedInDrain = useRef<(() => Promise<void>) | null>(null);

  useEffect(() => {
    if (userId === null) return undefined;
    const session = watchLearnerSession(userId);
    let retry: ReturnType<typeof setTimeout> | undefined;
    let pause = QUEUE_RETRY_FIRST_MS;
    // Also while the page is hidden: a capture panel that hid itself after queuing a save still
    // owes it to the service.
    const retryLater = () => {
      if (retry !== undefined || session.signal.aborted) return;
      retry = setTimeout(() => {
        retry = undefined;
        pause = Math.min(pause * 2, QUEUE_RETRY_MAX_MS);
        void drain();
      }, pause);
    };
    const drain = async () => {
      if (draining.current) {
        askedAgain.current = true;
        return;
      }
      draining.current = true;
      let unfinished = false;
      try {
        // Fetched with the first replay: a replay that could not fetch them is tried again as any is.
        const queues = await loadOfflineQueues();
        const result = await queues.drainQueues(apiClient, session);
        await queues.refreshAfterDrain(queryClient, result);
        unfinished = result.stopped;
      } catch (error) {
        // Storage that cannot be opened is told by the app's frame, and its recovery drains again.
        if (!isQueueStorageError(error)) {
          console.warn('[offline-queue] the replay stopped', error);
          unfinished = true;
        }
      } finally {
        draining.current = false;
      }
      if (askedAgain.current) {
        askedAgain.current = false;
        void signedInDrain.current?.();
        return;
      }
      if (session.signal.aborted) return;
      if (unfinished) retryLater();
      else pause = QUEUE_RETRY_FIRST_MS;
    };
    signedInDrain.current = drain;
    void drain();
    const onVisible = () => {
      if (document.visibilityState !== 'visible') return;
      clearTimeout(retry);
      retry = undefined;
      pause = QUEUE_RETRY_FIRST_MS;
      void drain();
    };
    document.addEventListener('visibilitychange', onVisible);
    const stopWatchingRecovery = onQueueDatabaseRecovered(() => void drain());
    // What this page just queued was queued because its own send failed: it goes with the next
    // round, which waits the pause as any retry does.
    const stopWatchingQueued = onQueued((learner) => {
      if (learner === userId) retryLater();
    });
    return () => {
      session.end();
      if (signedInDrain.current === drain) signedInDrain.current = null;
      clearTimeout(retry);
      document.removeEventListener('visibilitychange', onVisible);
      stopWatchingRecovery();
      stopWatchingQueued();
    };
  }, [userId, queryClient]);
}
