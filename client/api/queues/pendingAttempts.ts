import type { ApiClient, LearnerSession } from '@/api/core';
import { withLock } from './locks';
import { ATTEMPT_STORE, COMPLETION_STORE } from './queueSchema';
import { defineQueue, hasQueueEntryFields, makeQueueEntryId, ownedBy } from './queueStorage';
import { replay } from './replayOutcome';

const DRAIN_LOCK = '@quillo/drain/attempts';

export interface PendingAttemptInput {
  sessionId: string;
  itemId: string;
  submittedAnswer: unknown;
  responseTimeMs: number;
  /** The learner who answered. */
  userId: string;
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
  return attemptQueue.append({
    sessionId: input.sessionId,
    itemId: input.itemId,
    submittedAnswer: input.submittedAnswer,
    responseTimeMs: input.responseTimeMs,
    userId: input.userId,
    id: input.idempotencyKey ?? makeQueueEntryId(queuedAt),
    queuedAt,
  });
}

export function listPendingAttempts(): Promise<PendingAttempt[]> {
  return attemptQueue.list();
}

export function removePendingAttempt(id: string): Promise<void> {
  return attemptQueue.remove(id);
}

/**
 * At most one completion per session and learner: a second request answers the entry already
 * queued. (An entry that names no learner is never sent, so it cannot stand for this one.)
 */
export function enqueuePendingCompletion(sessionId: string, userId: string): Promise<PendingCompletion> {
  return completionQueue.insert<PendingCompletion>((entries) => {
    const existing = ownedBy(entries, userId).find((entry) => entry.sessionId === sessionId);
    if (existing) return { result: existing };
    const queuedAt = Date.now();
    const entry = { id: makeQueueEntryId(queuedAt), sessionId, userId, queuedAt };
    return { add: entry, result: entry };
  });
}

export function listPendingCompletions(): Promise<PendingCompletion[]> {
  return completionQueue.list();
}

export function removePendingCompletion(id: string): Promise<void> {
  return completionQueue.remove(id);
}

/** Drops the learner's queued answers and completions. */
export async function dropPendingAttemptsOf(learner: string): Promise<void> {
  await attemptQueue.dropOwnedBy(learner);
  await completionQueue.dropOwnedBy(learner);
}

export interface AttemptDrainResult {
  succeeded: number;
  touchedSessionIds: string[];
  /** The replay stopped (told "retry later", or the session ended): the rest waits in the queue. */
  stopped: boolean;
}

/**
 * Replays the session's learner's answers, then the completions of sessions that have no
 * answer left in the queue (a session is completed only after all its answers reached the
 * service).
 */
export function drainPendingAttempts(client: ApiClient, session: LearnerSession): Promise<AttemptDrainResult> {
  return withLock(DRAIN_LOCK, async () => {
    const touched: string[] = [];
    const touch = (sessionIds: string[]) => {
      for (const sessionId of sessionIds) if (!touched.includes(sessionId)) touched.push(sessionId);
    };

    const answers = await attemptQueue.replayEach(
      session,
      () => true,
      (answer) =>
        replay(client, session, {
          method: 'POST',
          path: '/v1/exercises/sessions/{id}/items/{itemId}/attempts',
          pathValues: { id: answer.sessionId, itemId: answer.itemId },
          body: { submittedAnswer: answer.submittedAnswer, responseTimeMs: answer.responseTimeMs },
          idempotencyKey: answer.id,
        }),
    );
    touch(answers.sent.map((answer) => answer.sessionId));
    if (answers.stopped) return { succeeded: answers.sent.length, touchedSessionIds: touched, stopped: true };

    const waitingSessions = new Set(ownedBy(await listPendingAttempts(), session.learner).map((entry) => entry.sessionId));
    const completions = await completionQueue.replayEach(
      session,
      (entry) => !waitingSessions.has(entry.sessionId),
      (completion) =>
        replay(client, session, {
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
