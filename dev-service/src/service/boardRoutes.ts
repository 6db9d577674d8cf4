// What the practices board reads besides the practice endpoints: the learner's exercise
// statistics, the public page a duel link opens, and test controls that put a fresh learner
// into a chosen board state or age a duel past its 24 hours.
import type { FastifyInstance } from 'fastify';
import { savedAnalysis } from '../fixtures/lexicon.ts';
import { TEST_PASSWORD, type UserDirectory } from '../identity/users.ts';
import { errorEnvelope } from './envelope.ts';
import type { LearnerStore, UserVocabulary } from './learners.ts';
import { isChallengeExpired, type PracticeLearner, type PracticeStore } from './practiceStore.ts';
import { DAY_MS, inGroup } from './wordSchedule.ts';

const BANDS = ['learning', 'settling', 'settled'] as const;
const MAX_TEST_WORDS = 2_000;

function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (char) => `&#${char.charCodeAt(0)};`);
}

/** Sunday-first index of a UTC day, as the service counts weeks. */
function weekIndexOf(ms: number): number {
  return new Date(ms).getUTCDay();
}

function exerciseStats(store: PracticeStore, practice: PracticeLearner, vocabularies: readonly UserVocabulary[], now: number) {
  const schedules = store.scheduledWords(practice, vocabularies, now).map(({ schedule }) => schedule);
  const count = (group: string) => schedules.filter((schedule) => inGroup(group, schedule, now)).length;
  const nextDueAt = schedules.reduce((soonest, { dueAt }) => (dueAt > now && dueAt < soonest ? dueAt : soonest), Infinity);
  const attempts = practice.sessions.flatMap((session) => session.attempts.map((attempt) => ({ attempt, session })));
  const correct = attempts.filter(({ attempt }) => attempt.isCorrect).length;
  const weekStart = now - weekIndexOf(now) * DAY_MS;
  const practisedDays = new Set(
    practice.sessions
      .filter((session) => session.completedAt !== null && session.completedAt >= weekStart - DAY_MS)
      .map((session) => weekIndexOf(session.completedAt as number)),
  );
  const byType = new Map<string, { correct: number; total: number }>();
  for (const { attempt, session } of attempts) {
    const type = session.items.find((item) => item.id === attempt.exerciseItemId)?.type ?? 'Flashcard';
    const entry = byType.get(type) ?? { correct: 0, total: 0 };
    entry.total += 1;
    if (attempt.isCorrect) entry.correct += 1;
    byType.set(type, entry);
  }
  return {
    overallAccuracy: attempts.length === 0 ? 0 : (correct / attempts.length) * 100,
    currentStreak: practice.streak,
    rescuedCount: count('rescued'),
    quickPracticeWordCount: count('now'),
    nextDueAt: Number.isFinite(nextDueAt) ? new Date(nextDueAt).toISOString() : null,
    activeDaysThisWeek: [...practisedDays].sort(),
    weeklyProgress: Array.from({ length: 7 }, (_, day) => (practisedDays.has(day) ? 1 : 0)),
    memoryBands: Object.fromEntries(BANDS.map((band) => [band, count(band)])),
    accuracyByType: [...byType].map(([type, entry]) => ({ type, ...entry })),
    accuracyTrend: practice.sessions
      .filter((session) => session.status === 'Completed')
      .map((session) => ({ correct: session.attempts.filter((a) => a.isCorrect).length, total: session.attempts.length })),
  };
}

export function registerBoardRoutes(app: FastifyInstance, deps: { learners: LearnerStore; practice: PracticeStore }): void {
  const { learners, practice } = deps;
  // Fixture learners of the overview screens carry figures of their own; everyone else's follow
  // from their practice.
  app.get('/v1/exercises/stats', async (request) => ({
    data: request.learner.fixture
      ? learners.of(request.learner).exerciseStats
      : exerciseStats(practice, practice.of(request.learner.id), learners.of(request.learner).vocabularies, Date.now()),
  }));
}

/** The page a duel link opens: who is on the board, or that the link has run out. */
export function registerChallengePage(app: FastifyInstance, deps: { practice: PracticeStore }): void {
  app.get<{ Params: { token: string } }>('/challenge/:token', async (request, reply) => {
    const challenge = deps.practice.challengeByToken(request.params.token);
    const page = (status: number, title: string, body: string) =>
      reply
        .code(status)
        .type('text/html; charset=utf-8')
        .send(`<!doctype html><html><head><meta charset="utf-8"><title>${escapeHtml(title)}</title></head><body><h1>${escapeHtml(title)}</h1>${body}</body></html>`);
    if (!challenge) return page(404, 'No such duel', '<p>This link does not lead to a duel.</p>');
    if (isChallengeExpired(challenge)) return page(410, 'This duel has expired', '<p>Ask for a new link.</p>');
    const rows = [{ displayName: challenge.creatorName, score: challenge.creatorScore }, ...challenge.opponents]
      .map((entry) => `<li>${escapeHtml(entry.displayName)}: ${Math.round(entry.score)}%</li>`)
      .join('');
    return page(200, `${challenge.creatorName} challenges you`, `<ol class="leaderboard">${rows}</ol>`);
  });
}

interface BoardLearnerBody {
  words?: unknown;
  queue?: unknown;
}

/** Test controls: a fresh, onboarded learner in a chosen board state, and ageing a duel. */
export function registerBoardControls(
  app: FastifyInstance,
  deps: { learners: LearnerStore; practice: PracticeStore; users: UserDirectory },
): void {
  const { learners, practice, users } = deps;
  let serial = 0;

  app.post('/dev/board/learners', async (request, reply) => {
    const body = (request.body ?? {}) as BoardLearnerBody;
    const words = body.words === undefined ? 26 : Number(body.words);
    if (!Number.isInteger(words) || words < 0 || words > MAX_TEST_WORDS) {
      return reply.code(400).send(errorEnvelope(400, 'common.validation', `words must be 0-${MAX_TEST_WORDS}.`));
    }
    const queue = body.queue ?? 'ready';
    if (queue !== 'ready' && queue !== 'preparing' && queue !== 'clear') {
      return reply.code(400).send(errorEnvelope(400, 'common.validation', 'queue must be ready, preparing or clear.'));
    }
    serial += 1;
    const email = `board-${Date.now().toString(36)}-${serial}@quillo.test`;
    const user = users.register({ email, password: TEST_PASSWORD, givenName: 'Board', familyName: `Learner ${serial}` });
    if (typeof user === 'string') return reply.code(400).send(errorEnvelope(400, 'common.validation', user));
    user.onboarded = true;
    const learner = learners.of(user);
    const profileId = learner.profiles[0]?.id ?? '';
    const seeded = learner.vocabularies;
    learner.vocabularies = Array.from({ length: words }, (_, index) => {
      const seed = seeded[index];
      if (seed) return seed;
      const lemma = `word${index + 1}`;
      return {
        id: `uv-extra-${index + 1}`,
        vocabularyId: `voc-extra-${index + 1}`,
        profileId,
        createdAt: new Date(Date.now() - index * 60_000).toISOString(),
        vocabulary: savedAnalysis(lemma),
      };
    });
    const stored = practice.of(user.id);
    if (queue === 'ready') stored.queuePreparedAt = 0;
    if (queue === 'preparing') stored.queuePreparedAt = Number.MAX_SAFE_INTEGER;
    if (queue === 'clear') practice.clearDueWords(stored, learner.vocabularies);
    return reply.code(201).send({ data: { email, password: TEST_PASSWORD } });
  });

  // Ends a preparing queue: the next read has its questions.
  app.post('/dev/board/queue-ready', async (request, reply) => {
    const email = ((request.body ?? {}) as { email?: unknown }).email;
    const user = typeof email === 'string' ? users.findByEmail(email) : undefined;
    if (!user) return reply.code(400).send(errorEnvelope(400, 'common.validation', 'email must name a known user.'));
    practice.of(user.id).queuePreparedAt = 0;
    return { data: { ok: true } };
  });

  // Moves a duel's sending time back, so the 24-hour expiry can be reached at once.
  app.post<{ Params: { token: string } }>('/dev/practice/challenges/:token/age', async (request, reply) => {
    const challenge = practice.challengeByToken(request.params.token);
    const hours = Number(((request.body ?? {}) as { hours?: unknown }).hours);
    if (!challenge || !Number.isFinite(hours) || hours < 0) {
      return reply.code(400).send(errorEnvelope(400, 'common.validation', 'A known token and hours ≥ 0 are required.'));
    }
    challenge.createdAt -= hours * 60 * 60 * 1000;
    return { data: { createdAt: new Date(challenge.createdAt).toISOString() } };
  });
}
