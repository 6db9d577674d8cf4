import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { announceStaleToOtherPages, apiClient } from '@/api/core';
import { useAuth } from '@/api/auth';
import { refreshAfterPractice } from '@/api/practice';
import { drainPendingAttempts } from './pendingAttempts';
import { drainPendingVocabularies } from './pendingVocabularies';
import { isQueueStorageError, onQueueDatabaseRecovered } from './storageStatus';

/**
 * Replays the offline queues for the signed-in learner at start, whenever the page is shown
 * again and as soon as a damaged queue database was made again.
 */
export function useOfflineQueueSync(): void {
  const { user } = useAuth();
  const userId = user?.id ?? null;
  const queryClient = useQueryClient();
  const draining = useRef(false);

  useEffect(() => {
    if (userId === null) return undefined;
    const drain = async () => {
      if (draining.current) return;
      draining.current = true;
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
      } catch (error) {
        // The next trigger tries again. Storage that cannot be opened is told by the app's frame.
        if (!isQueueStorageError(error)) console.warn('[offline-queue] the replay stopped', error);
      } finally {
        draining.current = false;
      }
    };
    void drain();
    const onVisible = () => {
      if (document.visibilityState === 'visible') void drain();
    };
    document.addEventListener('visibilitychange', onVisible);
    const stopWatchingRecovery = onQueueDatabaseRecovered(() => void drain());
    return () => {
      document.removeEventListener('visibilitychange', onVisible);
      stopWatchingRecovery();
    };
  }, [userId, queryClient]);
}
