import type { ApiClient } from '@/api/core';
import { withLock } from './locks';
import { belongsTo, defineQueue, hasQueueEntryFields, makeQueueEntryId } from './queueStorage';
import { replay } from './replayOutcome';

export const PENDING_ATTEMPTS_KEY = '@quillo/pending-attempts';
export const PENDING_COMPLETIONS_KEY = '@quillo/pending-completions';
const DRAIN_LOCK = '@quillo/drain/attempts';

export interface PendingAttemptInput {
  sessionId: string;
  itemId: string;
  submittedAnswer: unknown;
  responseTimeMs: number;
  userId?: string | null;
}

export interface PendingAttempt {
  id: string;
  sessionId: string;
  itemId: string;
  submittedAnswer: unknown;
  responseTimeMs: number;
  userId?: string;
  queuedAt: number;
}

export interface PendingCompletion {
  id: string;
  sessionId: string;
  userId?: string;
  queuedAt: number;
}

const attemptQueue = defineQueue<PendingAttempt>(
  PENDING_ATTEMPTS_KEY,
  (value): value is PendingAttempt =>
    hasQueueEntryFields(value) &&
    typeof value.sessionId === 'string' &&
    typeof value.itemId === 'string' &&
    'submittedAnswer' in value &&
    typeof value.responseTimeMs === 'number',
);

const completionQueue = defineQueue<PendingCompletion>(
  PENDING_COMPLETIONS_KEY,
  (value): value is PendingCompletion => hasQueueEntryFields(value) && typeof value.sessionId === 'string',
);

export function enqueuePendingAttempt(input: PendingAttemptInput): Promise<PendingAttempt> {
  const queuedAt = Date.now();
  const entry: PendingAttempt = {
    sessionId: input.sessionId,
    itemId: input.itemId,
    submittedAnswer: input.submittedAnswer,
    responseTimeMs: input.responseTimeMs,
    id: makeQueueEntryId(queuedAt),
    queuedAt,
  };
  if (input.userId) entry.userId = input.userId;
  return attemptQueue.append(entry);
}

export function listPendingAttempts(): Promise<PendingAttempt[]> {
  return attemptQueue.list();
}

export function removePendingAttempt(id: string): Promise<void> {
  return attemptQueue.remove(id);
}

/** At most one completion per session: a second request answers the entry already queued. */
export function enqueuePendingCompletion(sessionId: string, userId: string | null | undefined): Promise<PendingCompletion> {
  return completionQueue.update<PendingCompletion>((entries) => {
    const existing = entries.find((entry) => entry.sessionId === sessionId);
    if (existing) return { entries, result: existing };
    const queuedAt = Date.now();
    const entry: PendingCompletion = { id: makeQueueEntryId(queuedAt), sessionId, queuedAt };
    if (userId) entry.userId = userId;
    return { entries: [...entries, entry], result: entry };
  });
}

export function listPendingCompletions(): Promise<PendingCompletion[]> {
  return completionQueue.list();
}

export function removePendingCompletion(id: string): Promise<void> {
  return completionQueue.remove(id);
}

export interface AttemptDrainResult {
  succeeded: number;
  touchedSessionIds: string[];
}

/**
 * Replays this learner's answers, then the completions of sessions that have no answer left
 * in the queue (a session is completed only after all its answers reached the service).
 */
export function drainPendingAttempts(client: ApiClient, userId: string | null | undefined): Promise<AttemptDrainResult> {
  return withLock(DRAIN_LOCK, async () => {
    let succeeded = 0;
    const touched: string[] = [];
    const touch = (sessionId: string) => {
      if (!touched.includes(sessionId)) touched.push(sessionId);
    };

    const answers = (await listPendingAttempts()).filter((entry) => belongsTo(entry, userId));
    for (const answer of answers) {
      if (!attemptQueue.has(answer.id)) continue;
      const outcome = await replay(client, {
        method: 'POST',
        path: '/v1/exercises/sessions/{id}/items/{itemId}/attempts',
        pathValues: { id: answer.sessionId, itemId: answer.itemId },
        body: { submittedAnswer: answer.submittedAnswer, responseTimeMs: answer.responseTimeMs },
      });
      if (outcome === 'retryLater') return { succeeded, touchedSessionIds: touched };
      await removePendingAttempt(answer.id);
      if (outcome === 'sent') {
        succeeded += 1;
        touch(answer.sessionId);
      }
    }

    const waitingSessions = new Set(
      (await listPendingAttempts()).filter((entry) => belongsTo(entry, userId)).map((entry) => entry.sessionId),
    );
    const completions = (await listPendingCompletions()).filter(
      (entry) => belongsTo(entry, userId) && !waitingSessions.has(entry.sessionId),
    );
    for (const completion of completions) {
      if (!completionQueue.has(completion.id)) continue;
      const outcome = await replay(client, {
        method: 'POST',
        path: '/v1/exercises/sessions/{id}/complete',
        pathValues: { id: completion.sessionId },
      });
      if (outcome === 'retryLater') break;
      await removePendingCompletion(completion.id);
      if (outcome === 'sent') {
        succeeded += 1;
        touch(completion.sessionId);
      }
    }
    return { succeeded, touchedSessionIds: touched };
  });
}
