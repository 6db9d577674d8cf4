import type { QueryClient } from '@tanstack/react-query';
import { PRACTICE_QUEUE_QUERY_KEY, PRACTICE_SESSION_QUERY_KEY, PRACTICE_SESSIONS_QUERY_KEY } from './keys';

/**
 * What a session reaching the service changes: its cached record, the session list and the
 * review queue (the board must not offer the words just practised again).
 */
export function refreshAfterPractice(queryClient: QueryClient, sessionIds: readonly string[]): Promise<unknown> {
  const touched = new Set(sessionIds);
  return Promise.all([
    queryClient.invalidateQueries({
      predicate: (query) =>
        query.queryKey[0] === PRACTICE_SESSION_QUERY_KEY[0] && touched.has(String(query.queryKey[2])),
    }),
    queryClient.invalidateQueries({ queryKey: PRACTICE_SESSIONS_QUERY_KEY }),
    queryClient.invalidateQueries({ queryKey: PRACTICE_QUEUE_QUERY_KEY }),
  ]);
}
