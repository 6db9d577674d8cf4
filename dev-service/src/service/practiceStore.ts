// Per-learner practice data of the stand-in: the schedule of each saved word, sessions with
// their items and answers, duels and the review queue. Everything is a plain serialisable object.
import { randomUUID } from 'node:crypto';
import { CURRENT_SESSION_TYPES, ITEM_FIXTURES, type Solution } from '../fixtures/practice.ts';
import type { PersistentState } from '../persistence/registry.ts';
import { vocabularyText, type UserVocabulary } from './learners.ts';
import { correctAnswerOf, judgeAnswer, type SubmittedAnswer } from './practiceJudging.ts';
import { writeItems, type PracticeWord } from './sessionWriter.ts';
import { afterReview, DAY_MS, isDue, newWordSchedule, spreadSchedule, type WordSchedule } from './wordSchedule.ts';

export type SessionStatus = 'Pending' | 'Generating' | 'Ready' | 'InProgress' | 'Completed' | 'Expired';

export interface StoredItem {
  id: string;
  position: number;
  type: string;
  prompt: Record<string, unknown>;
  answerKey?: { correctAnswer: string };
  solution: Solution;
  /** The saved words the item asks about; fixture items ask about none of the learner's. */
  words?: Array<{ vocabularyId: string; lemma: string }>;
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
  /** By vocabulary id: the words practised or saved through the service; the others follow `spreadSchedule`. */
  words: Record<string, WordSchedule>;
  sessions: StoredSession[];
  challenges: StoredChallenge[];
  /** Words due without written questions until this moment. */
  queuePreparedAt: number;
  reviewedToday: number;
  lastPracticeDay: string | null;
  streak: number;
}

/** A saved word with where it stands in its schedule. */
export interface ScheduledWord {
  entry: UserVocabulary;
  schedule: WordSchedule;
}

/** What a session for the learner is written from: their saved words and the kinds they picked. */
export interface WordSource {
  entries: readonly UserVocabulary[];
  pickedKinds: readonly unknown[];
}

/** The most words one practice asks about. */
export const SESSION_WORD_LIMIT = 8;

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

function practiceWordOf(entry: UserVocabulary, lemma: string): PracticeWord {
  const analysis = entry.vocabulary as Record<string, unknown>;
  const examples = Array.isArray(analysis.examples) ? analysis.examples.filter((example): example is string => typeof example === 'string') : [];
  const sourceText = typeof analysis.sourceText === 'string' ? [analysis.sourceText] : [];
  return {
    vocabularyId: entry.vocabularyId,
    lemma,
    definition: vocabularyText(entry, 'definition')?.trim() || undefined,
    sentences: [...sourceText, ...examples],
  };
}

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
    // Data kept before words had schedules of their own starts with none.
    for (const [id, learner] of state) this.learners.set(id, { ...learner, words: learner.words ?? {} });
  }

  of(userId: string, now = Date.now()): PracticeLearner {
    let learner = this.learners.get(userId);
    if (!learner) {
      learner = {
        words: {},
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

  /** A session of fixture items of the given types (the test controls' sessions). */
  createSession(
    learner: PracticeLearner,
    options: { types?: string[]; status?: SessionStatus; prepared?: boolean } = {},
    now = Date.now(),
  ): Outcome<StoredSession> {
    const types = options.types ?? CURRENT_SESSION_TYPES;
    const unknown = types.filter((type) => !ITEM_FIXTURES[type]);
    if (unknown.length > 0) return fail(400, 'common.validation', `Unknown exercise types: ${unknown.join(', ')}.`);
    const items = types.map((type, position) => {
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
    });
    const session = this.newSession(items, options, now);
    learner.sessions.unshift(session);
    return { ok: true, value: session };
  }

  /** A session of these items: ready at once, or written over the preparing steps first. */
  private newSession(items: StoredItem[], options: { status?: SessionStatus; prepared?: boolean }, now: number): StoredSession {
    const preparing = options.prepared === false;
    return {
      id: `session-${randomUUID()}`,
      status: options.status ?? (preparing ? 'Pending' : 'Ready'),
      createdAt: now,
      generatingAt: preparing ? now + this.timings.prepareStepMs : null,
      readyAt: preparing ? now + 2 * this.timings.prepareStepMs : null,
      items,
      attempts: [],
      events: [],
      startedAt: null,
      completedAt: null,
      totalScore: null,
    };
  }

  /** Every saved word with its schedule, in the order of the list. */
  scheduledWords(learner: PracticeLearner, entries: readonly UserVocabulary[], now = Date.now()): ScheduledWord[] {
    return entries.map((entry, index) => ({
      entry,
      schedule: learner.words[entry.vocabularyId] ?? spreadSchedule(entries.length - 1 - index, now),
    }));
  }

  /** A word the learner has just saved is due at once. */
  introduceWord(learner: PracticeLearner, vocabularyId: string, savedAt = Date.now()): void {
    learner.words[vocabularyId] ??= newWordSchedule(savedAt);
  }

  /** Puts every word off until tomorrow, as if the learner had answered everything today. */
  clearDueWords(learner: PracticeLearner, entries: readonly UserVocabulary[], now = Date.now()): void {
    for (const { entry, schedule } of this.scheduledWords(learner, entries, now)) {
      learner.words[entry.vocabularyId] = { ...schedule, dueAt: Math.max(schedule.dueAt, now + DAY_MS) };
    }
    learner.lastPracticeDay = dayOf(now);
  }

  /**
   * A session over the learner's words: those due, longest overdue first; with none due, those
   * coming back soonest. Their schedules are written down now, so the answers move these words.
   */
  writeSession(learner: PracticeLearner, source: WordSource, now = Date.now()): Outcome<StoredSession> {
    const seen = new Set<string>();
    const candidates = this.scheduledWords(learner, source.entries, now)
      .filter(({ entry }) => !seen.has(entry.vocabularyId) && seen.add(entry.vocabularyId))
      .map((word) => ({ ...word, lemma: vocabularyText(word.entry, 'lemma')?.trim() ?? '' }))
      .filter((word) => word.lemma !== '')
      .sort((a, b) => Number(isDue(b.schedule, now)) - Number(isDue(a.schedule, now)) || a.schedule.dueAt - b.schedule.dueAt);
    const items = writeItems(
      candidates.slice(0, SESSION_WORD_LIMIT).map(({ entry, lemma }) => practiceWordOf(entry, lemma)),
      source.pickedKinds,
    );
    if (items.length === 0) {
      return fail(409, 'exercises.session.no_words', 'Save a word first: a practice asks about your saved words.');
    }
    for (const { entry, schedule } of candidates) {
      if (items.some((item) => item.words.some((word) => word.vocabularyId === entry.vocabularyId))) {
        learner.words[entry.vocabularyId] ??= schedule;
      }
    }
    const session = this.newSession(
      items.map(({ words, ...item }, position) => ({ ...item, id: `item-${randomUUID()}`, position, words })),
      { prepared: false },
      now,
    );
    learner.sessions.unshift(session);
    return { ok: true, value: session };
  }

  /** The open session, or a new one written from the learner's words (a read with a side effect). */
  currentSession(learner: PracticeLearner, source: WordSource, now = Date.now()): Outcome<StoredSession> {
    const open = learner.sessions.find((session) => {
      this.advance(session, now);
      return session.status !== 'Completed' && session.status !== 'Expired';
    });
    return open ? { ok: true, value: open } : this.writeSession(learner, source, now);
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
    this.reviewWords(learner, session, now);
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

  /** Each word an answered item asked about moves on by that answer. */
  private reviewWords(learner: PracticeLearner, session: StoredSession, now: number): void {
    for (const attempt of session.attempts) {
      const item = session.items.find((candidate) => candidate.id === attempt.exerciseItemId);
      for (const { vocabularyId } of item?.words ?? []) {
        const schedule = learner.words[vocabularyId] ?? newWordSchedule(now);
        learner.words[vocabularyId] = afterReview(schedule, attempt.isCorrect, now);
      }
    }
  }

  /** The words due now; their questions are ready once the queue has been prepared. */
  queue(learner: PracticeLearner, entries: readonly UserVocabulary[], now = Date.now()) {
    const schedules = this.scheduledWords(learner, entries, now).map(({ schedule }) => schedule);
    const dueWordCount = schedules.filter((schedule) => isDue(schedule, now)).length;
    const nextDueAt = schedules.reduce((soonest, { dueAt }) => (dueAt > now && dueAt < soonest ? dueAt : soonest), Infinity);
    const prepared = now >= learner.queuePreparedAt;
    return {
      dueWordCount,
      items: prepared ? Array.from({ length: dueWordCount }, (_, index) => ({ id: `queue-item-${index + 1}` })) : [],
      nextDueAt: Number.isFinite(nextDueAt) ? new Date(nextDueAt).toISOString() : null,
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
      .map(({ solution: _solution, words: _words, ...item }) => item),
  };
}
