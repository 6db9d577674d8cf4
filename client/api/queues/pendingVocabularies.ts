import type { ApiClient } from '@/api/core';
import type { CreateVocabularyPayload } from '@/api/vocabulary/types';
import { withLock } from './locks';
import { belongsTo, defineQueue, hasQueueEntryFields, isRecord, makeQueueEntryId } from './queueStorage';
import { replay } from './replayOutcome';

export const PENDING_VOCABULARIES_KEY = '@quillo/pending-vocabularies';
const DRAIN_LOCK = '@quillo/drain/vocabularies';

export interface PendingVocabulary {
  id: string;
  payload: CreateVocabularyPayload;
  userId?: string;
  queuedAt: number;
}

const queue = defineQueue<PendingVocabulary>(
  PENDING_VOCABULARIES_KEY,
  (value): value is PendingVocabulary => hasQueueEntryFields(value) && isRecord(value.payload),
);

export function enqueuePendingVocabulary(
  payload: CreateVocabularyPayload,
  userId: string | null | undefined,
): Promise<PendingVocabulary> {
  const queuedAt = Date.now();
  const entry: PendingVocabulary = { id: makeQueueEntryId(queuedAt), payload, queuedAt };
  if (userId) entry.userId = userId;
  return queue.append(entry);
}

export function listPendingVocabularies(): Promise<PendingVocabulary[]> {
  return queue.list();
}

export function removePendingVocabulary(id: string): Promise<void> {
  return queue.remove(id);
}

/** Replays this learner's saved words in order; answers how many the service took. */
export function drainPendingVocabularies(
  client: ApiClient,
  userId: string | null | undefined,
): Promise<{ succeeded: number }> {
  return withLock(DRAIN_LOCK, async () => {
    let succeeded = 0;
    const mine = (await listPendingVocabularies()).filter((entry) => belongsTo(entry, userId));
    for (const entry of mine) {
      // Removed meanwhile (by this page): not ours to send any more.
      if (!queue.has(entry.id)) continue;
      const outcome = await replay(client, { method: 'POST', path: '/v1/vocabularies', body: entry.payload });
      if (outcome === 'retryLater') break;
      await removePendingVocabulary(entry.id);
      if (outcome === 'sent') succeeded += 1;
    }
    return { succeeded };
  });
}
