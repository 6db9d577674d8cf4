// A read that failed and has no answer from before keeps its failure while it is tried again.
// The query library clears the error of such a read at each new attempt, so a screen (or a view
// that opens only now) would have nothing to tell but "something went wrong" until the attempt
// ends, up to a whole deadline later. Kept in the cache itself, the failure is the same for
// every screen that reads it, from its first frame, until an attempt brings the answer.
import type { QueryCache } from '@tanstack/react-query';

/** Watches `cache` for as long as it lives. */
export function keepFailuresWhileRetrying(cache: QueryCache): void {
  // By the cache's own query object, which lives as long as the read does.
  const kept = new WeakMap<object, unknown>();
  cache.subscribe((event) => {
    if (event.type !== 'updated') return;
    const { query, action } = event;
    if (action.type === 'error') kept.set(query, action.error);
    else if (action.type === 'success' || (action.type === 'setState' && query.state.errorUpdateCount === 0)) kept.delete(query);
    else if (action.type === 'fetch' && query.state.data === undefined && query.state.error === null && kept.has(query)) {
      query.setState({ status: 'error', error: kept.get(query) as Error });
    }
  });
}
