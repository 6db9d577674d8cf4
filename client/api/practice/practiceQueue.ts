import { queryOptions, useQuery } from '@tanstack/react-query';
import { requestData, usePollWhileVisible, type ApiClient } from '../core';
import { selectActiveProfile, useLearningProfiles } from '../account';
import type { ProfileKey } from '../vocabulary/keys';
import { practiceKeys } from './keys';
import { PRACTICE_QUEUE } from './schemas';
import type { PracticeQueue } from './types';

export const QUEUE_PREPARING_POLL_MS = 2_000;

export function fetchPracticeQueue(client: ApiClient, signal?: AbortSignal): Promise<PracticeQueue> {
  return requestData(client, { method: 'GET', path: '/v1/practice/queue', signal }, PRACTICE_QUEUE);
}

/** Due words whose questions the service has not written yet: worth asking again soon. */
export function isQueuePreparing(queue: PracticeQueue | undefined): boolean {
  return !!queue && queue.dueWordCount > 0 && queue.items.length === 0;
}

export const practiceQueueQueryOptions = (client: ApiClient, profile: ProfileKey) =>
  queryOptions({
    queryKey: practiceKeys.queue(profile),
    queryFn: ({ signal }) => fetchPracticeQueue(client, signal),
    refetchOnWindowFocus: false,
    // Kept while cached, unless a practice has moved its words since (`refreshAfterPractice`):
    // the board must not offer the count from before the practice.
    refetchOnMount: (query) => query.state.isInvalidated,
    refetchInterval: (query) => (isQueuePreparing(query.state.data) ? QUEUE_PREPARING_POLL_MS : false),
  });

export function usePracticeQueue(client: ApiClient) {
  const profiles = useLearningProfiles(client);
  const profile = selectActiveProfile(profiles.data)?.id ?? null;
  // Asked once the profile in its key is known, or it is asked again under the new key.
  const options = practiceQueueQueryOptions(client, profile);
  return useQuery(usePollWhileVisible({ ...options, enabled: !profiles.isPending }));
}
