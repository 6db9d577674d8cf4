import type { QueryClient } from '@tanstack/react-query';
import { PREFERENCES_QUERY_KEY } from '@/api/account/keys';
import { announceStaleToOtherPages } from '@/api/core';
import { refreshAfterPractice } from '@/api/practice';
import type { QueuesDrainResult } from './queuedWork';

/** Refreshes what the replayed work changed. */
export async function refreshAfterDrain(queryClient: QueryClient, { attempts, words, preferences }: QueuesDrainResult): Promise<void> {
  if (attempts.succeeded > 0) {
    await Promise.all([
      refreshAfterPractice(queryClient, attempts.touchedSessionIds),
      queryClient.invalidateQueries({ queryKey: ['leaderboard'] }),
    ]);
  }
  if (words.succeeded > 0) {
    // Saved words are due at once: the queue, the bands and the figures count them too.
    const changed = [['user-vocabularies'], ['vocabulary-stats'], ['exercise-stats'], ['practice-queue'], ['practice-words']];
    await Promise.all(changed.map((queryKey) => queryClient.invalidateQueries({ queryKey })));
    announceStaleToOtherPages(changed);
  }
  if (preferences.succeeded > 0) await queryClient.invalidateQueries({ queryKey: PREFERENCES_QUERY_KEY });
}
