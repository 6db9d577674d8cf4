// Per-learner practice data of the stand-in: sessions with their items and answers, duels,
// share links and the review queue. Everything is a plain serialisable object.
import { randomUUID } from 'node:crypto';
import { CURRENT_SESSION_TYPES, ITEM_FIXTURES, type Solution } from '../fixtures/practice.ts';
import type { PersistentState } from '../persistence/registry.ts';
import { correctAnswerOf, judgeAnswer, type SubmittedAnswer } from './practiceJudging.ts';

export type SessionStatus = 'Pending' | 'Generating' | 'Ready' | 'InProgress' | 'Completed' | 'Expired';

export interface StoredItem {
  id: string;
  position: number;
  type: string;
  prompt: Record<string, unknown>;
  answerKey?: { correctAnswer: string };
  solution: Solution;
}

export interface StoredAttempt {
  exerciseItemId: string;
  isCorrect: boolean;
  submittedAnswer: SubmittedAnswer;
  correctAnswer: Record<string, unknown>;
  responseTimeMs: number;
  at: number;
}

export interface SessionEvent {
  kind: 'attempt' | 'complete';
  itemId?: string;
  at: number;
}

export interface StoredSession {
  id: string;
  status: SessionStatus;
  createdAt: number;
  /** While preparing: when the session turns "Generating", then "Ready" (ms since the epoch). */
  generatingAt: number | null;
  readyAt: number | null;
  items: StoredItem[];
  attempts: StoredAttempt[];
  events: SessionEvent[];
  startedAt: number | null;
  completedAt: number | null;
  totalScore: number | null;
}

export interface StoredChallenge {
  token: string;
  sourceExerciseSessionId: string;
  createdAt: number;
  creatorName: string;
  creatorScore: number;
  opponents: Array<{ displayName: string; score: number; completedAt: number }>;
}

export interface PracticeLearner {
  sessions: StoredSession[];
  challenges: StoredChallenge[];
  /** Words due without written questions until this moment. */
  queuePreparedAt: number;
  reviewedToday: number;
  lastPracticeDay: string | null;
  streak: number;
}

export type PracticeFailure = { status: number; errorCode: string; message: string; params?: Record<string, unknown> };
export type Outcome<T> = { ok: true; value: T } | { ok: false; failure: PracticeFailure };

const CHALLENGE_TTL_MS = 24 * 60 * 60 * 1000;
/** Unanswered duels drop off after a day; an answered one stays on the board. */
export function isChallengeExpired(challenge: StoredChallenge, now = Date.now()): boolean {
  return challenge.opponents.length === 0 && now - challenge.createdAt > CHALLENGE_TTL_MS;
}

const fail = (status: number, errorCode: string, message: string, params?: Record<string, unknown>): { ok: false; failure: PracticeFailure } => ({
  ok: false,
  failure: { status, errorCode, message, params },
});

function dayOf(ms: number): string {
  return new Date(ms).toISOString().slice(0, 10);
}

export interface PracticeTimings {
  /** How long a new session stays "Pending", then "Generating" (each). */
  prepareStepMs: number;
  /** How long due words wait for their questions after the learner's first call. */
  queuePrepareMs: number;
}

export function timingsFromEnvironment(env: NodeJS.ProcessEnv = process.env): PracticeTimings {
  const number = (value: string | undefined, fallback: number) => {
    const parsed = Number(value);
    return Number.isFinite(parsed) && parsed >= 0 ? parsed : fallback;
  };
  return {
    prepareStepMs: number(env.PRACTICE_PREPARE_STEP_MS, 1500),
    queuePrepareMs: number(env.PRACTICE_QUEUE_PREPARE_MS, 5000),
  };
}

export class PracticeStore implements PersistentState<Array<[string, PracticeLearner]>> {
  private readonly learners = new Map<string, PracticeLearner>();

  constructor(private readonly timings: PracticeTimings = timingsFromEnvironment()) {}

  snapshot(): Array<[string, PracticeLearner]> {
    return [...this.learners];
  }

  restore(state: Array<[string, PracticeLearner]>): void {
    this.learners.clear();
    for (const [id, learner] of state) this.learners.set(id, learner);
  }

  of(userId: string, now = Date.now()): PracticeLearner {
    let learner = this.learners.get(userId);
    if (!learner) {
      learner = {
        sessions: [],
        challenges: [],
        queuePreparedAt: now + this.timings.queuePrepareMs,
        reviewedToday: 0,
        lastPracticeDay: null,
        streak: 0,
      };
      this.learners.set(userId, learner);
    }
    return learner;
  }

  /** Moves a preparing session along its timeline. */
  private advance(session: StoredSession, now: number): StoredSession {
    if (session.status === 'Pending' && session.generatingAt !== null && now >= session.generatingAt) session.status = 'Generating';
    if (session.status === 'Generating' && session.readyAt !== null && now >= session.readyAt) session.status = 'Ready';
    return session;
  }

  createSession(
    learner: PracticeLearner,
    options: { types?: string[]; status?: SessionStatus; prepared?: boolean } = {},
    now = Date.now(),
  ): Outcome<StoredSession> {
    const types = options.types ?? CURRENT_SESSION_TYPES;
    const unknown = types.filter((type) => !ITEM_FIXTURES[type]);
    if (unknown.length > 0) return fail(400, 'common.validation', `Unknown exercise types: ${unknown.join(', ')}.`);
    const preparing = options.prepared === false;
    const session: StoredSession = {
      id: `session-${randomUUID()}`,
      status: options.status ?? (preparing ? 'Pending' : 'Ready'),
      createdAt: now,
      generatingAt: preparing ? now + this.timings.prepareStepMs : null,
      readyAt: preparing ? now + 2 * this.timings.prepareStepMs : null,
      items: types.map((type, position) => {
        const fixture = ITEM_FIXTURES[type]!;
        const item: StoredItem = {
          id: `item-${randomUUID()}`,
          position,
          type,
          prompt: structuredClone(fixture.prompt),
          solution: structuredClone(fixture.solution),
        };
        if (fixture.answerKey) item.answerKey = { ...fixture.answerKey };
        return item;
      }),
      attempts: [],
      events: [],
      startedAt: null,
      completedAt: null,
      totalScore: null,
    };
    learner.sessions.unshift(session);
    return { ok: true, value: session };
  }

  /** The open session, or a new one written from the due words (a read with a side effect). */
  currentSession(learner: PracticeLearner, now = Date.now()): StoredSession {
    const open = learner.sessions.find((session) => {
      this.advance(session, now);
      return session.status !== 'Completed' && session.status !== 'Expired';
    });
    if (open) return open;
    const created = this.createSession(learner, { prepared: false }, now);
    if (!created.ok) throw new Error(created.failure.message);
    return created.value;
  }

  session(learner: PracticeLearner, id: string, now = Date.now()): StoredSession | undefined {
    const session = learner.sessions.find((candidate) => candidate.id === id);
    return session ? this.advance(session, now) : undefined;
  }

  sessions(learner: PracticeLearner, now = Date.now()): StoredSession[] {
    return learner.sessions.map((session) => this.advance(session, now));
  }

  setStatus(session: StoredSession, status: SessionStatus): void {
    session.status = status;
    session.generatingAt = null;
    session.readyAt = null;
  }

  /** Judges and records an answer. Answering an item again replaces its earlier answer. */
  attempt(
    session: StoredSession,
    itemId: string,
    submitted: SubmittedAnswer,
    responseTimeMs: number,
    now = Date.now(),
  ): Outcome<{ isCorrect: boolean; correctAnswer: Record<string, unknown> }> {
    if (session.status !== 'Ready' && session.status !== 'InProgress') {
      return fail(409, 'exercises.session.not_in_progress', "This practice session isn't currently in progress.");
    }
    const item = session.items.find((candidate) => candidate.id === itemId);
    if (!item) return fail(404, 'exercises.item.not_found', 'No such item in this session.');
    const isCorrect = judgeAnswer(item.solution, submitted);
    const correctAnswer = correctAnswerOf(item.solution);
    session.attempts = session.attempts.filter((attempt) => attempt.exerciseItemId !== itemId);
    session.attempts.push({ exerciseItemId: itemId, isCorrect, submittedAnswer: submitted, correctAnswer, responseTimeMs, at: now });
    session.events.push({ kind: 'attempt', itemId, at: now });
    session.status = 'InProgress';
    session.startedAt ??= now;
    return { ok: true, value: { isCorrect, correctAnswer } };
  }

  complete(learner: PracticeLearner, session: StoredSession, now = Date.now()): Outcome<Record<string, unknown>> {
    if (session.status !== 'Ready' && session.status !== 'InProgress') {
      return fail(409, 'exercises.session.not_in_progress', "This practice session isn't currently in progress.");
    }
    const answered = new Set(session.attempts.map((attempt) => attempt.exerciseItemId));
    const missing = session.items.filter((item) => !answered.has(item.id)).length;
    if (missing > 0) {
      return fail(409, 'exercises.session.incomplete_pass', `${missing} item(s) of this session have no answer yet.`, { missing });
    }
    const correct = session.attempts.filter((attempt) => attempt.isCorrect).length;
    session.totalScore = session.items.length === 0 ? 0 : Math.round((100 * correct) / session.items.length);
    session.status = 'Completed';
    session.completedAt = now;
    session.events.push({ kind: 'complete', at: now });

    const today = dayOf(now);
    const streakCredited = learner.lastPracticeDay !== today;
    if (streakCredited) {
      const yesterday = dayOf(now - 24 * 60 * 60 * 1000);
      learner.streak = learner.lastPracticeDay === yesterday ? learner.streak + 1 : 1;
      learner.lastPracticeDay = today;
    }
    learner.reviewedToday += session.items.length;
    return {
      ok: true,
      value: {
        sessionId: session.id,
        score: session.totalScore,
        completionTimeMs: now - (session.startedAt ?? now),
        countsTowardLeaderboard: true,
        streakCredited,
        currentStreak: learner.streak,
      },
    };
  }

  /** Words are due until the learner finishes a practice today. */
  queue(learner: PracticeLearner, wordCount: number, now = Date.now()) {
    const practisedToday = learner.lastPracticeDay === dayOf(now);
    const dueWordCount = practisedToday ? 0 : Math.min(8, wordCount);
    const prepared = now >= learner.queuePreparedAt;
    const tomorrow = new Date(now + 24 * 60 * 60 * 1000);
    tomorrow.setUTCHours(9, 0, 0, 0);
    return {
      dueWordCount,
      items: prepared ? Array.from({ length: dueWordCount }, (_, index) => ({ id: `queue-item-${index + 1}` })) : [],
      nextDueAt: wordCount > 0 ? tomorrow.toISOString() : null,
      reviewedToday: learner.reviewedToday,
    };
  }

  challengeOf(learner: PracticeLearner, sessionId: string): StoredChallenge | undefined {
    return learner.challenges.find((challenge) => challenge.sourceExerciseSessionId === sessionId);
  }

  createChallenge(learner: PracticeLearner, sessionId: string, displayName: string, now = Date.now()): Outcome<StoredChallenge> {
    const session = this.session(learner, sessionId, now);
    if (!session) return fail(404, 'exercises.session.not_found', 'No such practice session.');
    if (session.status !== 'Completed') {
      return fail(409, 'exercises.session.not_in_progress', 'Only a finished practice can be sent as a duel.');
    }
    // A duel is word-only: a session of nothing but phrase drills has nothing to send.
    if (!session.items.some((item) => !item.type.startsWith('Phrase'))) {
      return fail(422, 'challenge.source_session.no_word_items', 'This practice has no word items to duel with.');
    }
    // A live duel is shared again; an expired one is never revived, the session gets a new one.
    const existing = this.challengeOf(learner, sessionId);
    if (existing && !isChallengeExpired(existing, now)) return { ok: true, value: existing };
    const challenge: StoredChallenge = {
      token: randomUUID().replace(/-/g, '').slice(0, 12),
      sourceExerciseSessionId: sessionId,
      createdAt: now,
      creatorName: displayName,
      creatorScore: session.totalScore ?? 0,
      opponents: [],
    };
    learner.challenges.unshift(challenge);
    return { ok: true, value: challenge };
  }

  challengeRecord(challenge: StoredChallenge, itemCount: number, now = Date.now()) {
    return {
      token: challenge.token,
      sourceExerciseSessionId: challenge.sourceExerciseSessionId,
      createdAt: new Date(challenge.createdAt).toISOString(),
      itemCount,
      isExpired: isChallengeExpired(challenge, now),
      yourScore: challenge.creatorScore,
      opponents: challenge.opponents.map(({ displayName, score }) => ({ displayName, score })),
    };
  }

  /** Finds a session among every learner's sessions (test controls only). */
  sessionById(id: string, now = Date.now()): StoredSession | undefined {
    for (const learner of this.learners.values()) {
      const found = this.session(learner, id, now);
      if (found) return found;
    }
    return undefined;
  }

  /** Finds a duel by its public token among every learner's duels. */
  challengeByToken(token: string): StoredChallenge | undefined {
    for (const learner of this.learners.values()) {
      const found = learner.challenges.find((challenge) => challenge.token === token);
      if (found) return found;
    }
    return undefined;
  }
}

/** The session as the service answers it: items in order, without their solutions. */
export function sessionRecord(session: StoredSession) {
  return {
    id: session.id,
    status: session.status,
    totalScore: session.totalScore,
    items: [...session.items]
      .sort((a, b) => a.position - b.position)
      .map(({ solution: _solution, ...item }) => item),
  };
}
