import type { ApiClient, LearnerSession } from '@/api/core';
import type { CreateVocabularyPayload } from '@/api/vocabulary/types';
import { withLock } from './locks';
import { VOCABULARY_STORE } from './queueSchema';
import { defineQueue, hasQueueEntryFields, isRecord, makeQueueEntryId } from './queueStorage';
import { replay } from './replayOutcome';

const DRAIN_LOCK = '@quillo/drain/vocabularies';

export interface PendingVocabulary {
  id: string;
  payload: CreateVocabularyPayload;
  userId?: string;
  queuedAt: number;
}

const queue = defineQueue<PendingVocabulary>(
  VOCABULARY_STORE,
  (value): value is PendingVocabulary => hasQueueEntryFields(value) && isRecord(value.payload),
);

/**
 * Keeps a save of `userId`'s for later. `id` is the key the save already went out with, so its
 * replay is known as the same save.
 */
export function enqueuePendingVocabulary(payload: CreateVocabularyPayload, userId: string, id?: string): Promise<PendingVocabulary> {
  const queuedAt = Date.now();
  return queue.append({ id: id ?? makeQueueEntryId(queuedAt), payload, userId, queuedAt });
}

export function listPendingVocabularies(): Promise<PendingVocabulary[]> {
  return queue.list();
}

export function removePendingVocabulary(id: string): Promise<void> {
  return queue.remove(id);
}

export function dropPendingVocabulariesOf(learner: string): Promise<void> {
  return queue.dropOwnedBy(learner);
}

/**
 * Replays the session's learner's saved words in order; answers how many the service took, and
 * whether the replay stopped (told "retry later", or the session ended): the rest waits.
 */
export function drainPendingVocabularies(client: ApiClient, session: LearnerSession): Promise<{ succeeded: number; stopped: boolean }> {
  return withLock(DRAIN_LOCK, async () => {
    const run = await queue.replayEach(
      session,
      () => true,
      (entry) => replay(client, session, { method: 'POST', path: '/v1/vocabularies', body: entry.payload, idempotencyKey: entry.id }),
    );
    return { succeeded: run.sent.length, stopped: run.stopped };
  });
}
