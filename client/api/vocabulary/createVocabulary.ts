import { useMutation, useQueryClient } from '@tanstack/react-query';
import { announceStaleToOtherPages, isNetworkError, requestData, type ApiClient } from '../core';
import { useAuthStore } from '../auth';
import { PRACTICE_QUEUE_QUERY_KEY, PRACTICE_WORDS_QUERY_KEY } from '../practice/keys';
import { enqueuePendingVocabulary, makeQueueEntryId } from '../queues';
import { EXERCISE_STATS_QUERY_KEY, USER_VOCABULARIES_QUERY_KEY, VOCABULARY_STATS_QUERY_KEY } from './keys';
import { USER_VOCABULARY } from './schemas';
import type { CreateVocabularyPayload, SaveVocabularyResult } from './types';

/**
 * Saves a word. Without a network the save waits in the offline queue under the learner's id
 * and answers "queued"; an error answer of the service is raised as it came. The save's key
 * goes with it into the queue: a save the service stored before its answer was lost is then
 * recognised when the queue sends it again.
 */
export async function saveVocabulary(
  client: ApiClient,
  payload: CreateVocabularyPayload,
  userId: string | null | undefined,
): Promise<SaveVocabularyResult> {
  const key = makeQueueEntryId();
  try {
    const vocabulary = await requestData(
      client,
      { method: 'POST', path: '/v1/vocabularies', body: payload, idempotencyKey: key },
      USER_VOCABULARY,
    );
    return { status: 'saved', vocabulary };
  } catch (error) {
    if (!isNetworkError(error)) throw error;
    await enqueuePendingVocabulary(payload, userId, key);
    return { status: 'queued' };
  }
}

export function useCreateVocabularyMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  return useMutation({
    // An older list answer in flight must not overwrite what the save changes.
    onMutate: () => queryClient.cancelQueries({ queryKey: USER_VOCABULARIES_QUERY_KEY }),
    mutationFn: (payload: CreateVocabularyPayload) =>
      saveVocabulary(client, payload, useAuthStore.getState().user?.id),
    onSuccess: (result) => {
      // A queued save is refreshed by the queue's drain once it reaches the service.
      if (result.status !== 'saved') return;
      // A new word is due at once: the review queue and the bands count it too.
      const changed = [USER_VOCABULARIES_QUERY_KEY, VOCABULARY_STATS_QUERY_KEY, EXERCISE_STATS_QUERY_KEY, PRACTICE_QUEUE_QUERY_KEY, PRACTICE_WORDS_QUERY_KEY];
      for (const queryKey of changed) void queryClient.invalidateQueries({ queryKey });
      // The capture panel saves; the main window's lists, today's words, statistics and queue follow.
      announceStaleToOtherPages(changed);
    },
  });
}
