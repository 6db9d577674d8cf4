// The collection's extra endpoints: a word's review log, share links with their story image,
// and the test aid that fills a learner's word bank.
import { randomBytes } from 'node:crypto';
import { crc32, deflateSync } from 'node:zlib';
import type { FastifyInstance } from 'fastify';
import { buildCollection } from '../fixtures/collection.ts';
import type { UserDirectory } from '../identity/users.ts';
import { sendError } from './envelope.ts';
import type { PersistentState } from '../persistence/registry.ts';
import { vocabularyText, type LearnerStore, type UserVocabulary } from './learners.ts';
import type { PracticeStore } from './practiceStore.ts';
import { logOfSchedule } from './wordSchedule.ts';

const DAY_MS = 24 * 60 * 60 * 1000;
const MAX_SEED_WORDS = 50_000;
const SUBJECT_TYPES = new Set(['Vocabulary', 'Phrase', 'PracticeSession']);

export interface Share {
  token: string;
  subjectType: string;
  subjectId: string;
  title: string;
}

/** Share links live as long as the process, like everything else here. */
export class ShareStore implements PersistentState<Share[]> {
  private readonly byToken = new Map<string, Share>();

  snapshot(): Share[] {
    return [...this.byToken.values()];
  }

  restore(state: Share[]): void {
    this.byToken.clear();
    for (const share of state) this.byToken.set(share.token, share);
  }

  add(subjectType: string, subjectId: string, title: string): Share {
    const share = { token: randomBytes(9).toString('base64url'), subjectType, subjectId, title };
    this.byToken.set(share.token, share);
    return share;
  }

  find(token: string): Share | undefined {
    return this.byToken.get(token);
  }

  countOf(subjectId: string): number {
    return [...this.byToken.values()].filter((share) => share.subjectId === subjectId).length;
  }
}

/**
 * A review history that follows from the entry id, so the same word always shows the same log;
 * for the fixture words, which were never practised here.
 */
export function wordLogOf(entry: UserVocabulary, now: number = Date.now()) {
  const seed = [...entry.id].reduce((sum, char) => (sum * 31 + char.charCodeAt(0)) % 1_000_003, 7);
  const reviewCount = seed % 6;
  let box = 1;
  let misses = 0;
  const reviews = Array.from({ length: reviewCount }, (_, index) => {
    const isCorrect = (seed >> index) % 3 !== 0;
    box = isCorrect ? Math.min(5, box + 1) : 1;
    if (!isCorrect) misses += 1;
    return {
      reviewedAt: new Date(now - (reviewCount - index) * 3 * DAY_MS).toISOString(),
      leitnerBox: box,
      isCorrect,
    };
  });
  return {
    currentBox: box,
    missCount: misses,
    nextDueAt: reviewCount > 0 ? new Date(now + box * DAY_MS).toISOString() : null,
    reviews,
  };
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function registerCollectionRoutes(
  app: FastifyInstance,
  deps: { learners: LearnerStore; practice: PracticeStore; shares: ShareStore; origin: string },
): void {
  const { learners, practice, shares, origin } = deps;
  app.get<{ Params: { vocabularyId: string } }>('/v1/practice/words/:vocabularyId/log', async (request, reply) => {
    const entry = learners
      .of(request.learner)
      .vocabularies.find((candidate) => candidate.vocabularyId === request.params.vocabularyId);
    if (!entry) {
      return sendError(reply, 404, 'practice.word.not_found', 'No such word.', { vocabularyId: request.params.vocabularyId });
    }
    const practised = practice.of(request.learner.id).words[entry.vocabularyId];
    return { data: practised && practised.reviews.length > 0 ? logOfSchedule(practised) : wordLogOf(entry) };
  });

  app.post('/v1/shares', async (request, reply) => {
    const body = request.body;
    const subjectType = isObject(body) ? body.subjectType : undefined;
    const subjectId = isObject(body) ? body.subjectId : undefined;
    if (typeof subjectType !== 'string' || !SUBJECT_TYPES.has(subjectType) || typeof subjectId !== 'string' || !subjectId) {
      return sendError(reply, 400, 'common.validation', 'subjectType and subjectId are required.', { field: 'subjectType' });
    }
    let title = subjectId;
    if (subjectType === 'Vocabulary') {
      const entry = learners.of(request.learner).vocabularies.find((candidate) => candidate.id === subjectId);
      if (!entry) return sendError(reply, 404, 'vocabulary.vocabulary.not_found', 'No such entry.', { id: subjectId });
      title = vocabularyText(entry, 'lemma') ?? subjectId;
    }
    const share = shares.add(subjectType, subjectId, title);
    return reply.code(201).send({ data: { token: share.token, url: `${origin}/s/${share.token}` } });
  });
}

const escapeHtml = (text: string) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

/** A small solid-colour PNG (the story card's stand-in picture). */
export function storyPng(width = 270, height = 480, rgb: [number, number, number] = [0x9e, 0x2a, 0x2b]): Buffer {
  const chunk = (type: string, data: Buffer) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const typed = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(typed));
    return Buffer.concat([length, typed, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.writeUInt8(8, 8); // bit depth
  header.writeUInt8(2, 9); // truecolour
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array.from({ length: width }, () => rgb).flat())]);
  const pixels = Buffer.concat(Array.from({ length: height }, () => row));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(pixels)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

/** Public share pages (no sign-in) and the test aid that fills a word bank. */
export function registerPublicCollectionRoutes(app: FastifyInstance, learners: LearnerStore, users: UserDirectory, shares: ShareStore): void {
  const png = storyPng();

  // Test aid: how many links were made to one item (a repeated request must not make another).
  app.get<{ Querystring: { subjectId?: string } }>('/dev/shares', async (request) => ({
    data: { count: shares.countOf(request.query.subjectId ?? '') },
  }));

  app.get<{ Params: { token: string } }>('/s/:token', async (request, reply) => {
    const share = shares.find(request.params.token);
    if (!share) return sendError(reply, 404, 'share.not_found', 'No such share.');
    return reply
      .type('text/html; charset=utf-8')
      .send(`<!doctype html><meta charset="utf-8"><title>${escapeHtml(share.title)}</title><h1>${escapeHtml(share.title)}</h1>`);
  });

  app.get<{ Params: { token: string } }>('/s/:token/story.png', async (request, reply) => {
    if (!shares.find(request.params.token)) return sendError(reply, 404, 'share.not_found', 'No such share.');
    return reply.type('image/png').send(png);
  });

  // Test aid: replaces a learner's words with `count` generated ones (see fixtures/collection.ts).
  app.post('/dev/seed-vocabulary', async (request, reply) => {
    const body = request.body;
    const email = isObject(body) && typeof body.email === 'string' ? body.email : '';
    const count = isObject(body) ? Number(body.count) : Number.NaN;
    if (!Number.isInteger(count) || count < 0 || count > MAX_SEED_WORDS) {
      return sendError(reply, 400, 'common.validation', `count must be a whole number from 0 to ${MAX_SEED_WORDS}.`);
    }
    const user = users.findByEmail(email);
    if (!user) return sendError(reply, 404, 'common.not_found', 'No such test user.');
    const learner = learners.of(user);
    const profile = learners.activeProfile(learner);
    if (!profile) return sendError(reply, 409, 'vocabulary.profile.missing', 'The learner has no profile.');
    learner.vocabularies = buildCollection(profile.id, count);
    return { data: { email: user.email, count } };
  });
}
