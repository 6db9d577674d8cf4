import type { ApiClient } from '@/api/core';
import type { CreateVocabularyPayload } from '@/api/vocabulary/types';
import { withLock } from './locks';
import { VOCABULARY_STORE } from './queueSchema';
import { belongsTo, defineQueue, hasQueueEntryFields, isRecord, makeQueueEntryId } from './queueStorage';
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

/** `id` is the key a save already went out with, so its replay is known as the same save. */
export function enqueuePendingVocabulary(
  payload: CreateVocabularyPayload,
  userId: string | null | undefined,
  id?: string,
): Promise<PendingVocabulary> {
  const queuedAt = Date.now();
  const entry: PendingVocabulary = { id: id ?? makeQueueEntryId(queuedAt), payload, queuedAt };
  if (userId) entry.userId = userId;
  return queue.append(entry);
}

export function listPendingVocabularies(): Promise<PendingVocabulary[]> {
  return queue.list();
}

export function removePendingVocabulary(id: string): Promise<void> {
  return queue.remove(id);
}

/**
 * Replays this learner's saved words in order; answers how many the service took, and whether
 * a replay answered "retry later" (the rest waits in the queue).
 */
export function drainPendingVocabularies(
  client: ApiClient,
  userId: string | null | undefined,
): Promise<{ succeeded: number; stopped: boolean }> {
  return withLock(DRAIN_LOCK, async () => {
    const run = await queue.replayEach(
      (entry) => belongsTo(entry, userId),
      (entry) => replay(client, { method: 'POST', path: '/v1/vocabularies', body: entry.payload, idempotencyKey: entry.id }),
    );
    return { succeeded: run.sent.length, stopped: run.stopped };
  });
}
