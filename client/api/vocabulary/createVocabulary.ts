import { useMutation, useQueryClient } from '@tanstack/react-query';
import {
  announceStaleToOtherPages,
  confirmKeyedWrite,
  isOutcomeUnknown,
  makeIntentKey,
  requestData,
  useIntentKeys,
  type ApiClient,
  type IntentKeys,
} from '../core';
import { useAuthStore } from '../auth';
import { PRACTICE_QUEUE_QUERY_KEY, PRACTICE_WORDS_QUERY_KEY } from '../practice/keys';
import { isQueueStorageError, loadOfflineQueues, queuedBecauseNow, storageFailureOfQueued } from '../queues';
import { EXERCISE_STATS_QUERY_KEY, USER_VOCABULARIES_QUERY_KEY, VOCABULARY_STATS_QUERY_KEY } from './keys';
import { USER_VOCABULARY } from './schemas';
import type { CreateVocabularyPayload, SaveVocabularyResult } from './types';

/**
 * Saves a word under `key`, the key of the learner's intent to save it. A save whose answer is
 * lost is sent once more with the key, which tells whether the service stored it; when that
 * answer is lost too, the save waits in the offline queue under the learner's id, with its key,
 * and answers "queued" with why: the device had no network, or it had and the service's answer
 * never came. An error answer of the service is raised as it came.
 */
export async function saveVocabulary(
  client: ApiClient,
  payload: CreateVocabularyPayload,
  userId: string | null | undefined,
  key: string = makeIntentKey(),
): Promise<SaveVocabularyResult> {
  try {
    const vocabulary = await confirmKeyedWrite(() =>
      requestData(client, { method: 'POST', path: '/v1/vocabularies', body: payload, idempotencyKey: key }, USER_VOCABULARY),
    );
    return { status: 'saved', vocabulary };
  } catch (error) {
    // Work is kept only for the learner it belongs to: a save nobody was signed in for fails as it came.
    if (!isOutcomeUnknown(error) || !userId) throw error;
    // The network as it was when the answer was lost, not once the queue has stored the save.
    const cause = queuedBecauseNow();
    let entryId: string;
    try {
      // Queues that could not be fetched keep nothing: told as the device's storage failing.
      const queues = await loadOfflineQueues();
      entryId = (await queues.enqueuePendingVocabulary(payload, userId, key)).id;
    } catch (storageError) {
      throw storageFailureOfQueued(storageError, cause);
    }
    return { status: 'queued', cause, entryId };
  }
}

/**
 * One key per word to save: pressing save again after a failure sends the same key, unless the
 * service refused the save; a save that went through (or into the queue) settles it, so the same
 * word saved again later is a new save.
 */
async function saveOnce(client: ApiClient, keys: IntentKeys, payload: CreateVocabularyPayload): Promise<SaveVocabularyResult> {
  const intent = JSON.stringify(payload);
  try {
    const result = await saveVocabulary(client, payload, useAuthStore.getState().user?.id, keys.keyFor(intent));
    keys.settle(intent);
    return result;
  } catch (error) {
    // A save the device could not queue is still open: its retry must carry the same key.
    if (!isQueueStorageError(error)) keys.settleUnlessUnknown(intent, error);
    throw error;
  }
}

export function useCreateVocabularyMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  const keys = useIntentKeys();
  return useMutation({
    // An older list answer in flight must not overwrite what the save changes.
    onMutate: () => queryClient.cancelQueries({ queryKey: USER_VOCABULARIES_QUERY_KEY }),
    mutationFn: (payload: CreateVocabularyPayload) => saveOnce(client, keys, payload),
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
