// The learner's word bank: list, entry, stats, save and deletes.
import { randomUUID } from 'node:crypto';
import type { FastifyInstance } from 'fastify';
import { MOTIVATIONS, VOCABULARY_CONTEXTS } from '../fixtures/catalog.ts';
import { paged, sendError } from './envelope.ts';
import { vocabularyText, type LearnerStore, type UserVocabulary } from './learners.ts';

type Query = Record<string, string | string[] | undefined>;
const DAY_MS = 24 * 60 * 60 * 1000;
const MAX_LIMIT = 100;

function listOf(value: string | string[] | undefined): string[] {
  if (value === undefined) return [];
  return Array.isArray(value) ? value : [value];
}

function positiveInt(value: string | string[] | undefined, fallback: number): number | null {
  if (value === undefined) return fallback;
  const number = Number(Array.isArray(value) ? value[0] : value);
  return Number.isInteger(number) && number >= 1 ? number : null;
}

function filterEntries(entries: UserVocabulary[], query: Query): UserVocabulary[] | string {
  const levels = listOf(query.cefrLevel).map((level) => level.toLowerCase());
  const contexts = listOf(query.context);
  const ids = listOf(query.vocabularyId);
  const since = query['createdAt[gte]'];
  const sinceMs = since === undefined ? undefined : Date.parse(String(since));
  if (sinceMs !== undefined && Number.isNaN(sinceMs)) return 'createdAt[gte] must be an ISO-8601 timestamp.';
  const platform = query.sourcePlatform;
  const title = query.sourceTitle;
  const search = typeof query.search === 'string' ? query.search.toLowerCase() : '';
  const filtered = entries.filter(
    (entry) =>
      (levels.length === 0 || levels.includes(String(entry.vocabulary.cefrLevel).toLowerCase())) &&
      (contexts.length === 0 || contexts.includes(String(entry.vocabulary.context))) &&
      (ids.length === 0 || ids.includes(entry.vocabularyId)) &&
      (sinceMs === undefined || Date.parse(entry.createdAt) >= sinceMs) &&
      (platform === undefined || entry.sourcePlatform === platform) &&
      (title === undefined || entry.sourceTitle === title) &&
      (search === '' || `${vocabularyText(entry, 'lemma') ?? ''} ${vocabularyText(entry, 'definition') ?? ''}`.toLowerCase().includes(search)),
  );
  const ascending = query.direction === 'asc';
  return filtered.sort((a, b) => (ascending ? 1 : -1) * (Date.parse(a.createdAt) - Date.parse(b.createdAt)));
}

const textOf = (value: unknown) => (typeof value === 'string' ? value : undefined);

function countBy<T>(items: T[], key: (item: T) => string | undefined) {
  const counts = new Map<string, number>();
  for (const item of items) {
    const value = key(item);
    if (value) counts.set(value, (counts.get(value) ?? 0) + 1);
  }
  return [...counts.entries()];
}

function statsOf(entries: UserVocabulary[], now = Date.now()) {
  const since = (days: number) => entries.filter((entry) => now - Date.parse(entry.createdAt) < days * DAY_MS).length;
  const oldest = Math.min(...entries.map((entry) => Date.parse(entry.createdAt)), now);
  const days = Math.max(1, Math.ceil((now - oldest) / DAY_MS));
  return {
    totalWords: entries.length,
    addedThisWeek: since(7),
    addedThisMonth: since(30),
    avgPerDay: Math.round((entries.length / days) * 10) / 10,
    vocabularyLevel: entries.length === 0 ? null : entries.length >= 20 ? 'B2' : 'B1',
    learnerTitle:
      entries.length === 0 ? undefined : { code: entries.length >= 20 ? 'collector' : 'starter', cefrLevel: entries.length >= 20 ? 'B2' : 'B1' },
    cefrDistribution: countBy(entries, (entry) => textOf(entry.vocabulary.cefrLevel)).map(([level, count]) => ({ level, count })),
    contextDistribution: countBy(entries, (entry) => textOf(entry.vocabulary.context)).map(([context, count]) => ({ context, count })),
    sourceDistribution: countBy(entries, (entry) => entry.sourcePlatform ?? 'other').map(([platform, count]) => ({ platform, count })),
  };
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export interface VocabularyEvents {
  /** A word was saved: the practice schedule starts counting for it. */
  wordSaved(learnerId: string, entry: UserVocabulary): void;
}

export function registerVocabularyRoutes(app: FastifyInstance, learners: LearnerStore, events: VocabularyEvents): void {
  app.get<{ Querystring: Query }>('/v1/user-vocabularies', async (request, reply) => {
    const page = positiveInt(request.query.page, 1);
    const limit = positiveInt(request.query.limit, 20);
    if (page === null || limit === null || limit > MAX_LIMIT) {
      return sendError(reply, 400, 'common.validation', `page must be ≥ 1 and limit between 1 and ${MAX_LIMIT}.`);
    }
    const learner = learners.of(request.learner);
    const profile = learners.activeProfile(learner);
    const own = learner.vocabularies.filter((entry) => entry.profileId === profile?.id);
    const filtered = filterEntries(own, request.query);
    if (typeof filtered === 'string') return sendError(reply, 400, 'common.validation', filtered);
    return paged(filtered, page, limit);
  });

  app.get('/v1/user-vocabularies/stats', async (request) => {
    const learner = learners.of(request.learner);
    const profile = learners.activeProfile(learner);
    return { data: statsOf(learner.vocabularies.filter((entry) => entry.profileId === profile?.id)) };
  });

  app.get<{ Params: { id: string } }>('/v1/user-vocabularies/:id', async (request, reply) => {
    const entry = learners.of(request.learner).vocabularies.find((candidate) => candidate.id === request.params.id);
    if (!entry) return sendError(reply, 404, 'vocabulary.vocabulary.not_found', 'No such entry.', { id: request.params.id });
    return { data: entry };
  });

  app.delete<{ Params: { id: string } }>('/v1/user-vocabularies/:id', async (request, reply) => {
    const learner = learners.of(request.learner);
    const index = learner.vocabularies.findIndex((candidate) => candidate.id === request.params.id);
    if (index < 0) return sendError(reply, 404, 'vocabulary.vocabulary.not_found', 'No such entry.', { id: request.params.id });
    learner.vocabularies.splice(index, 1);
    return reply.code(204).send();
  });

  app.post('/v1/user-vocabularies/bulk-delete', async (request, reply) => {
    const ids = isObject(request.body) ? request.body.ids : undefined;
    if (!Array.isArray(ids) || !ids.every((id) => typeof id === 'string')) {
      return sendError(reply, 400, 'common.validation', 'ids must be a list of entry ids.', { field: 'ids' });
    }
    const learner = learners.of(request.learner);
    const before = learner.vocabularies.length;
    learner.vocabularies = learner.vocabularies.filter((entry) => !ids.includes(entry.id));
    return { data: { deleted: before - learner.vocabularies.length } };
  });

  app.post('/v1/vocabularies', async (request, reply) => {
    const body = request.body;
    if (!isObject(body) || typeof body.lemma !== 'string' || !body.lemma.trim()) {
      return sendError(reply, 400, 'common.validation', 'lemma is required.', { field: 'lemma' });
    }
    const learner = learners.of(request.learner);
    const profile =
      learner.profiles.find((candidate) => candidate.id === body.profileId) ?? learners.activeProfile(learner);
    if (!profile) return sendError(reply, 409, 'vocabulary.profile.missing', 'Finish the onboarding first.');
    const { captureSource, profileId: _profileId, ...vocabulary } = body;
    const source = isObject(captureSource) ? captureSource : {};
    const entry: UserVocabulary = {
      id: `uv-${randomUUID()}`,
      vocabularyId: `voc-${String(body.lemma).toLowerCase()}`,
      profileId: profile.id,
      createdAt: new Date().toISOString(),
      vocabulary,
    };
    for (const key of ['sourceUrl', 'sourceHost', 'sourcePlatform', 'sourceTitle'] as const) {
      if (typeof source[key] === 'string') entry[key] = source[key];
    }
    learner.vocabularies.unshift(entry);
    events.wordSaved(request.learner.id, entry);
    return reply.code(201).send({ data: entry });
  });

  app.get('/v1/vocabulary-contexts', async () => ({ data: VOCABULARY_CONTEXTS }));

  app.get<{ Querystring: { locale?: string } }>('/v1/motivations', async (request) => {
    const locale = request.query.locale ?? 'en';
    return { data: MOTIVATIONS[locale] ?? MOTIVATIONS.en };
  });
}
