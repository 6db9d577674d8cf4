import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { announceStaleToOtherPages, apiClient } from '@/api/core';
import { useAuth } from '@/api/auth';
import { refreshAfterPractice } from '@/api/practice';
import { drainPendingAttempts } from './pendingAttempts';
import { drainPendingVocabularies } from './pendingVocabularies';
import { isQueueStorageError, onQueueDatabaseRecovered } from './storageStatus';

/** The pause before a replay that was told "retry later" is tried again; each failed round doubles it. */
export const QUEUE_RETRY_FIRST_MS = 5_000;
const QUEUE_RETRY_MAX_MS = 60_000;

/**
 * Replays the offline queues for the signed-in learner at start, whenever the page is shown
 * again and as soon as a damaged queue database was made again. A replay that could not reach
 * the service (or was told to retry later) is tried again by itself while the page is shown,
 * with a growing pause, so what waits in the queue reaches the service once it answers again.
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
    // Set once this learner signed out or another signed in: a replay under way for them ends there.
    let ended = false;
    let retry: ReturnType<typeof setTimeout> | undefined;
    let pause = QUEUE_RETRY_FIRST_MS;
    const retryLater = () => {
      if (retry !== undefined || document.visibilityState !== 'visible') return;
      retry = setTimeout(() => {
        retry = undefined;
        // Hidden meanwhile: showing the page again drains.
        if (document.visibilityState !== 'visible') return;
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
        const attempts = await drainPendingAttempts(apiClient, userId);
        if (attempts.succeeded > 0) {
          await Promise.all([
            refreshAfterPractice(queryClient, attempts.touchedSessionIds),
            queryClient.invalidateQueries({ queryKey: ['leaderboard'] }),
          ]);
        }
        const words = await drainPendingVocabularies(apiClient, userId);
        if (words.succeeded > 0) {
          // Saved words are due at once: the queue, the bands and the figures count them too.
          const changed = [['user-vocabularies'], ['vocabulary-stats'], ['exercise-stats'], ['practice-queue'], ['practice-words']];
          await Promise.all(changed.map((queryKey) => queryClient.invalidateQueries({ queryKey })));
          announceStaleToOtherPages(changed);
        }
        unfinished = attempts.stopped || words.stopped;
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
      if (ended) return;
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
    return () => {
      ended = true;
      if (signedInDrain.current === drain) signedInDrain.current = null;
      clearTimeout(retry);
      document.removeEventListener('visibilitychange', onVisible);
      stopWatchingRecovery();
    };
  }, [userId, queryClient]);
}
