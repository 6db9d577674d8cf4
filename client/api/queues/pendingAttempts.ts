import type { ApiClient } from '@/api/core';
import { withLock } from './locks';
import { ATTEMPT_STORE, COMPLETION_STORE } from './queueSchema';
import { belongsTo, defineQueue, hasQueueEntryFields, makeQueueEntryId } from './queueStorage';
import { replay } from './replayOutcome';

const DRAIN_LOCK = '@quillo/drain/attempts';

export interface PendingAttemptInput {
  sessionId: string;
  itemId: string;
  submittedAnswer: unknown;
  responseTimeMs: number;
  userId?: string | null;
  /** The key the answer was first sent with, so a replay is recognised as the same answer. */
  idempotencyKey?: string;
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
  ATTEMPT_STORE,
  (value): value is PendingAttempt =>
    hasQueueEntryFields(value) &&
    typeof value.sessionId === 'string' &&
    typeof value.itemId === 'string' &&
    'submittedAnswer' in value &&
    typeof value.responseTimeMs === 'number',
);

const completionQueue = defineQueue<PendingCompletion>(
  COMPLETION_STORE,
  (value): value is PendingCompletion => hasQueueEntryFields(value) && typeof value.sessionId === 'string',
);

export function enqueuePendingAttempt(input: PendingAttemptInput): Promise<PendingAttempt> {
  const queuedAt = Date.now();
  const entry: PendingAttempt = {
    sessionId: input.sessionId,
    itemId: input.itemId,
    submittedAnswer: input.submittedAnswer,
    responseTimeMs: input.responseTimeMs,
    id: input.idempotencyKey ?? makeQueueEntryId(queuedAt),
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
  return completionQueue.insert<PendingCompletion>((entries) => {
    const existing = entries.find((entry) => entry.sessionId === sessionId);
    if (existing) return { result: existing };
    const queuedAt = Date.now();
    const entry: PendingCompletion = { id: makeQueueEntryId(queuedAt), sessionId, queuedAt };
    if (userId) entry.userId = userId;
    return { add: entry, result: entry };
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
  /** A replay answered "retry later": the rest waits in the queue. */
  stopped: boolean;
}

/**
 * Replays this learner's answers, then the completions of sessions that have no answer left
 * in the queue (a session is completed only after all its answers reached the service).
 */
export function drainPendingAttempts(client: ApiClient, userId: string | null | undefined): Promise<AttemptDrainResult> {
  return withLock(DRAIN_LOCK, async () => {
    const touched: string[] = [];
    const touch = (sessionIds: string[]) => {
      for (const sessionId of sessionIds) if (!touched.includes(sessionId)) touched.push(sessionId);
    };

    const answers = await attemptQueue.replayEach(
      (entry) => belongsTo(entry, userId),
      (answer) =>
        replay(client, {
          method: 'POST',
          path: '/v1/exercises/sessions/{id}/items/{itemId}/attempts',
          pathValues: { id: answer.sessionId, itemId: answer.itemId },
          body: { submittedAnswer: answer.submittedAnswer, responseTimeMs: answer.responseTimeMs },
          idempotencyKey: answer.id,
        }),
    );
    touch(answers.sent.map((answer) => answer.sessionId));
    if (answers.stopped) return { succeeded: answers.sent.length, touchedSessionIds: touched, stopped: true };

    const waitingSessions = new Set(
      (await listPendingAttempts()).filter((entry) => belongsTo(entry, userId)).map((entry) => entry.sessionId),
    );
    const completions = await completionQueue.replayEach(
      (entry) => belongsTo(entry, userId) && !waitingSessions.has(entry.sessionId),
      (completion) =>
        replay(client, {
          method: 'POST',
          path: '/v1/exercises/sessions/{id}/complete',
          pathValues: { id: completion.sessionId },
          idempotencyKey: completion.id,
        }),
    );
    touch(completions.sent.map((completion) => completion.sessionId));
    return { succeeded: answers.sent.length + completions.sent.length, touchedSessionIds: touched, stopped: completions.stopped };
  });
}
