// The learning service's practice endpoints: review queue, word groups, exercise sessions
// with their answers and completion, duels, share links and reports; plus the test controls
// under /dev/practice that create sessions, move their status and answer duels.
import type { FastifyInstance, FastifyReply } from 'fastify';
import type { UserDirectory } from '../identity/users.ts';
import { errorEnvelope, paged, sendError } from './envelope.ts';
import { vocabularyText, type LearnerStore } from './learners.ts';
import {
  sessionRecord,
  type Outcome,
  type PracticeStore,
  type SessionStatus,
  type StoredSession,
} from './practiceStore.ts';
import { inGroup, WORD_GROUPS } from './wordSchedule.ts';

type Query = Record<string, string | string[] | undefined>;
const STATUSES: SessionStatus[] = ['Pending', 'Generating', 'Ready', 'InProgress', 'Completed', 'Expired'];
const GROUP_NAMES: readonly string[] = WORD_GROUPS;


function answer<T>(reply: FastifyReply, outcome: Outcome<T>, status = 200) {
  if (!outcome.ok) {
    const { failure } = outcome;
    return sendError(reply, failure.status, failure.errorCode, failure.message, failure.params);
  }
  return reply.code(status).send({ data: outcome.value });
}

const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

function single(value: string | string[] | undefined): string | undefined {
  return Array.isArray(value) ? value[0] : value;
}

function limitOf(value: string | string[] | undefined, fallback: number): number | null {
  if (value === undefined) return fallback;
  const number = Number(single(value));
  return Number.isInteger(number) && number >= 1 && number <= 100 ? number : null;
}

/** The lemmas a session practises, as the session list shows them. */
function wordsOf(session: StoredSession): string[] {
  const words = new Set<string>();
  for (const item of session.items) {
    if (item.words) {
      for (const word of item.words) words.add(word.lemma);
      continue;
    }
    const pairs = item.prompt.pairs;
    if (Array.isArray(pairs)) {
      for (const pair of pairs as unknown[]) {
        const lemma: unknown = typeof pair === 'object' && pair !== null ? (pair as Record<string, unknown>).lemma : undefined;
        if (typeof lemma === 'string') words.add(lemma);
      }
    } else if (item.solution.kind === 'text' && !item.solution.answer.includes(' ')) {
      words.add(item.solution.answer);
    }
  }
  return [...words];
}

export function registerPracticeRoutes(
  app: FastifyInstance,
  deps: { learners: LearnerStore; practice: PracticeStore },
): void {
  const { learners, practice } = deps;
  const practiceOf = (request: { learner: { id: string } }) => practice.of(request.learner.id);

  const groupWords = (request: { learner: Parameters<LearnerStore['of']>[0] }, group: string) => {
    const now = Date.now();
    return practice
      .scheduledWords(practice.of(request.learner.id), learners.of(request.learner).vocabularies, now)
      .filter(({ schedule }) => inGroup(group, schedule, now));
  };

  app.get('/v1/practice/queue', async (request) => ({
    data: practice.queue(practiceOf(request), learners.of(request.learner).vocabularies),
  }));

  app.get<{ Querystring: Query }>('/v1/practice/words', async (request, reply) => {
    const group = single(request.query.group);
    const limit = limitOf(request.query.limit, 12);
    if (!group || !GROUP_NAMES.includes(group)) return sendError(reply, 400, 'common.validation', `group must be one of ${GROUP_NAMES.join(', ')}.`);
    if (limit === null) return sendError(reply, 400, 'common.validation', 'limit must be 1-100.');
    const words = groupWords(request, group);
    return {
      data: {
        total: words.length,
        words: words.slice(0, limit).map(({ entry, schedule }) => ({
          vocabularyId: entry.vocabularyId,
          lemma: vocabularyText(entry, 'lemma') ?? '',
          partOfSpeech: entry.vocabulary.partOfSpeech,
          leitnerBox: schedule.leitnerBox,
          dueAt: new Date(schedule.dueAt).toISOString(),
        })),
      },
    };
  });

  app.get<{ Querystring: Query }>('/v1/practice/words/ids', async (request, reply) => {
    const group = single(request.query.group);
    if (!group || !GROUP_NAMES.includes(group)) return sendError(reply, 400, 'common.validation', `group must be one of ${GROUP_NAMES.join(', ')}.`);
    return { data: { vocabularyIds: groupWords(request, group).map(({ entry }) => entry.vocabularyId) } };
  });

  app.get<{ Querystring: Query }>('/v1/exercises/sessions', async (request, reply) => {
    const page = limitOf(request.query.page, 1);
    const limit = limitOf(request.query.limit, 20);
    if (page === null || limit === null) return sendError(reply, 400, 'common.validation', 'page and limit must be positive.');
    const status = single(request.query.status);
    const learner = practiceOf(request);
    const rows = practice
      .sessions(learner)
      .filter((session) => !status || session.status === status)
      .map((session) => ({
        id: session.id,
        status: session.status,
        itemCount: session.items.length,
        createdAt: new Date(session.createdAt).toISOString(),
        words: wordsOf(session),
        hasChallenge: practice.challengeOf(learner, session.id) !== undefined,
        totalScore: session.totalScore,
      }));
    return paged(rows, page, limit);
  });

  // A read with a side effect, as the service has it: no open session means a new one,
  // written from the learner's saved words.
  app.get('/v1/exercises/sessions/current', async (request, reply) => {
    const learner = learners.of(request.learner);
    const source = { entries: learner.vocabularies, pickedKinds: listOf(learner.preferences.practiceModules) };
    const current = practice.currentSession(practiceOf(request), source);
    return answer(reply, current.ok ? { ok: true, value: sessionRecord(current.value) } : current);
  });

  app.get<{ Params: { id: string } }>('/v1/exercises/sessions/:id', async (request, reply) => {
    const session = practice.session(practiceOf(request), request.params.id);
    if (!session) return sendError(reply, 404, 'exercises.session.not_found', 'No such practice session.');
    return { data: sessionRecord(session) };
  });

  app.post<{ Params: { id: string; itemId: string } }>('/v1/exercises/sessions/:id/items/:itemId/attempts', async (request, reply) => {
    const session = practice.session(practiceOf(request), request.params.id);
    if (!session) return sendError(reply, 404, 'exercises.session.not_found', 'No such practice session.');
    const body = (request.body ?? {}) as Record<string, unknown>;
    const submitted = typeof body.submittedAnswer === 'object' && body.submittedAnswer !== null ? body.submittedAnswer : {};
    const responseTimeMs = typeof body.responseTimeMs === 'number' && body.responseTimeMs >= 0 ? body.responseTimeMs : 0;
    return answer(reply, practice.attempt(session, request.params.itemId, submitted, responseTimeMs), 201);
  });

  app.post<{ Params: { id: string } }>('/v1/exercises/sessions/:id/complete', async (request, reply) => {
    const learner = practiceOf(request);
    const session = practice.session(learner, request.params.id);
    if (!session) return sendError(reply, 404, 'exercises.session.not_found', 'No such practice session.');
    return answer(reply, practice.complete(learner, session));
  });

  app.get<{ Params: { id: string } }>('/v1/exercises/sessions/:id/result', async (request, reply) => {
    const session = practice.session(practiceOf(request), request.params.id);
    if (!session) return sendError(reply, 404, 'exercises.session.not_found', 'No such practice session.');
    return {
      data: {
        attempts: session.attempts.map(({ exerciseItemId, isCorrect, submittedAnswer, correctAnswer }) => ({
          exerciseItemId,
          isCorrect,
          submittedAnswer,
          correctAnswer,
        })),
      },
    };
  });

  app.get<{ Querystring: Query }>('/v1/challenges', async (request, reply) => {
    const limit = limitOf(request.query.limit, 10);
    if (limit === null) return sendError(reply, 400, 'common.validation', 'limit must be 1-100.');
    const learner = practiceOf(request);
    // Duels made here, newest first, then the ones a fixture learner starts with.
    const records = [
      ...learner.challenges.map((challenge) =>
        practice.challengeRecord(challenge, practice.session(learner, challenge.sourceExerciseSessionId)?.items.length ?? 0),
      ),
      ...learners.of(request.learner).challenges,
    ];
    return { data: { challenges: records.slice(0, limit), total: records.length } };
  });

  app.post('/v1/challenges', async (request, reply) => {
    const body = (request.body ?? {}) as Record<string, unknown>;
    if (typeof body.sourceExerciseSessionId !== 'string') return sendError(reply, 400, 'common.validation', 'sourceExerciseSessionId is required.');
    const displayName = typeof body.displayName === 'string' && body.displayName.trim() ? body.displayName.trim() : 'A friend';
    const created = practice.createChallenge(practiceOf(request), body.sourceExerciseSessionId, displayName);
    return answer(reply, created.ok ? { ok: true, value: { token: created.value.token } } : created, 201);
  });

  app.get<{ Params: { sessionId: string } }>('/v1/challenges/by-session/:sessionId', async (request, reply) => {
    const learner = practiceOf(request);
    const challenge = practice.challengeOf(learner, request.params.sessionId);
    if (!challenge) return sendError(reply, 404, 'challenge.not_found', 'No duel was made from this session.');
    const itemCount = practice.session(learner, challenge.sourceExerciseSessionId)?.items.length ?? 0;
    return { data: practice.challengeRecord(challenge, itemCount) };
  });

  app.get<{ Params: { token: string } }>('/v1/challenges/:token', async (request, reply) => {
    const challenge = practice.challengeByToken(request.params.token);
    if (!challenge) return sendError(reply, 404, 'challenge.not_found', 'No such duel.');
    const completedAt = (ms: number) => new Date(ms).toISOString();
    return {
      data: {
        leaderboard: [
          { displayName: challenge.creatorName, score: challenge.creatorScore, isCreator: true, completedAt: completedAt(challenge.createdAt) },
          ...challenge.opponents.map((opponent) => ({
            displayName: opponent.displayName,
            score: opponent.score,
            isCreator: false,
            completedAt: completedAt(opponent.completedAt),
          })),
        ],
      },
    };
  });

  app.post('/v1/reports', async (request, reply) => {
    const body = request.body;
    if (typeof body !== 'object' || body === null) return sendError(reply, 400, 'common.validation', 'A report needs a body.');
    return reply.code(201).send({ data: { received: true } });
  });
}

/** Test controls: sessions of chosen types, status changes, the answer log and duel opponents. */
export function registerPracticeControls(
  app: FastifyInstance,
  deps: { practice: PracticeStore; users: UserDirectory },
): void {
  const { practice, users } = deps;
  const learnerByEmail = (email: unknown) => (typeof email === 'string' ? users.findByEmail(email) : undefined);
  const findSession = (id: string) => practice.sessionById(id);

  app.post('/dev/practice/sessions', async (request, reply) => {
    const body = (request.body ?? {}) as Record<string, unknown>;
    const user = learnerByEmail(body.email);
    if (!user) return reply.code(400).send(errorEnvelope(400, 'common.validation', 'email must name a known user.'));
    const types = Array.isArray(body.types) ? body.types.filter((type): type is string => typeof type === 'string') : undefined;
    const status = STATUSES.find((candidate) => candidate === body.status);
    const created = practice.createSession(practice.of(user.id), {
      types,
      status,
      prepared: body.prepared === false ? false : undefined,
    });
    if (!created.ok) return reply.code(400).send(errorEnvelope(400, created.failure.errorCode, created.failure.message));
    return reply.code(201).send({ data: sessionRecord(created.value) });
  });

  app.post<{ Params: { id: string } }>('/dev/practice/sessions/:id/status', async (request, reply) => {
    const session = findSession(request.params.id);
    const status = STATUSES.find((candidate) => candidate === (request.body as Record<string, unknown> | null)?.status);
    if (!session || !status) return reply.code(404).send(errorEnvelope(404, 'common.not_found', 'No such session or status.'));
    practice.setStatus(session, status);
    return { data: sessionRecord(session) };
  });

  app.get<{ Params: { id: string } }>('/dev/practice/sessions/:id/log', async (request, reply) => {
    const session = findSession(request.params.id);
    if (!session) return reply.code(404).send(errorEnvelope(404, 'common.not_found', 'No such session.'));
    return { data: { status: session.status, events: session.events } };
  });

  app.post<{ Params: { token: string } }>('/dev/practice/challenges/:token/opponents', async (request, reply) => {
    const challenge = practice.challengeByToken(request.params.token);
    const body = (request.body ?? {}) as Record<string, unknown>;
    if (!challenge || typeof body.displayName !== 'string' || typeof body.score !== 'number') {
      return reply.code(400).send(errorEnvelope(400, 'common.validation', 'A known token, displayName and score are required.'));
    }
    challenge.opponents.push({ displayName: body.displayName, score: body.score, completedAt: Date.now() });
    return reply.code(201).send({ data: { ok: true } });
  });
}
