import type { QueryClient } from '@tanstack/react-query';
import { EXERCISE_STATS_QUERY_KEY } from '../vocabulary/keys';
import { PRACTICE_QUEUE_QUERY_KEY, PRACTICE_SESSION_QUERY_KEY, PRACTICE_SESSIONS_QUERY_KEY, PRACTICE_WORDS_QUERY_KEY } from './keys';
import { SESSION_RESULT_QUERY_KEY } from './sessionResult';
import { WORD_LOG_QUERY_KEY } from './wordLogs';

/**
 * What one answer moves, marked out of date without asking the service now: the board and the
 * home read the queue, the groups and the statistics again when they next show.
 */
export function markPracticeFiguresStale(queryClient: QueryClient): Promise<unknown> {
  return Promise.all(
    [PRACTICE_QUEUE_QUERY_KEY, PRACTICE_WORDS_QUERY_KEY, EXERCISE_STATS_QUERY_KEY].map((queryKey) =>
      queryClient.invalidateQueries({ queryKey, refetchType: 'none' }),
    ),
  );
}

/**
 * What a session reaching the service changes: its cached record and answers, the session list,
 * the review queue (the board must not offer the words just practised again), and what the
 * answers moved: the words' bands and logs and the exercise statistics.
 */
export function refreshAfterPractice(queryClient: QueryClient, sessionIds: readonly string[]): Promise<unknown> {
  const touched = new Set(sessionIds);
  return Promise.all([
    queryClient.invalidateQueries({
      predicate: (query) =>
        query.queryKey[0] === PRACTICE_SESSION_QUERY_KEY[0] && touched.has(String(query.queryKey[2])),
    }),
    ...[
      SESSION_RESULT_QUERY_KEY,
      PRACTICE_SESSIONS_QUERY_KEY,
      PRACTICE_QUEUE_QUERY_KEY,
      PRACTICE_WORDS_QUERY_KEY,
      WORD_LOG_QUERY_KEY,
      EXERCISE_STATS_QUERY_KEY,
    ].map((queryKey) => queryClient.invalidateQueries({ queryKey })),
  ]);
}
