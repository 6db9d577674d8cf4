// The phrasebook: streamed analysis with its plain fallback, the saved phrases and their logs.
import { randomUUID } from 'node:crypto';
import { PassThrough } from 'node:stream';
import type { FastifyInstance, FastifyRequest } from 'fastify';
import {
  partialPhrases,
  renderPhrase,
  type PhraseAnalysis,
  type PhraseRendering,
  type UserPhrase,
} from '../fixtures/phrasebook.ts';
import { errorEnvelope, paged, sendError } from './envelope.ts';
import type { LearnerStore } from './learners.ts';
import { textOr, type PhrasebookStore } from './phrasebookStore.ts';

const FRAME_DELAY_MS = Number(process.env.PHRASE_FRAME_DELAY_MS ?? process.env.STREAM_FRAME_DELAY_MS ?? 25);
const MAX_SOURCE_LENGTH = 140;
const MAX_LIMIT = 100;

/** Texts that make the stream misbehave, so the client's fallback can be tested for real. */
export const PHRASE_STREAM_FAULTS = { noBody: '~no-body', errorFrame: '~error-frame' } as const;

type Query = Record<string, string | undefined>;

const frame = (event: string, data: unknown) => `event: ${event}\ndata: ${JSON.stringify(data)}\n\n`;
const pause = () => new Promise((resolve) => setTimeout(resolve, FRAME_DELAY_MS));

function sourceTextOf(body: unknown): string | { error: string } {
  const value = typeof body === 'object' && body !== null ? (body as Record<string, unknown>).sourceText : undefined;
  if (typeof value !== 'string' || value.trim().length < 2) return { error: 'sourceText needs at least two characters.' };
  if (value.length > MAX_SOURCE_LENGTH) return { error: `sourceText is longer than ${MAX_SOURCE_LENGTH} characters.` };
  return value;
}

async function writeStream(stream: PassThrough, analysis: PhraseAnalysis, failing: boolean): Promise<void> {
  try {
    stream.write(': phrase analysis\n\n');
    for (const partial of partialPhrases(analysis)) {
      stream.write(frame('partial', partial));
      await pause();
    }
    if (failing) stream.write(frame('error', errorEnvelope(422, 'phrase.analysis.failed', 'The analysis failed.')));
    else stream.write(frame('final', analysis));
  } finally {
    stream.end();
  }
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const KINDS = ['fixed', 'frame'];
const REGISTERS = ['formal', 'informal', 'neutral'];
const LITERALNESS = ['idiom_equivalent', 'near_proverb', 'natural_paraphrase', 'literal'];

function renderingOf(value: unknown): PhraseRendering | null {
  if (!isObject(value) || typeof value.text !== 'string' || !value.text.trim()) return null;
  if (!KINDS.includes(String(value.kind)) || !REGISTERS.includes(String(value.register))) return null;
  if (!LITERALNESS.includes(String(value.literalness))) return null;
  const text = (key: string) => (typeof value[key] === 'string' ? value[key] : '');
  return {
    text: value.text,
    kind: value.kind as PhraseRendering['kind'],
    register: value.register as PhraseRendering['register'],
    literalness: value.literalness as PhraseRendering['literalness'],
    backTranslation: text('backTranslation'),
    whenToUse: text('whenToUse'),
    ...(typeof value.frame === 'string' ? { frame: value.frame } : {}),
  };
}

function matches(phrase: UserPhrase, query: Query): boolean {
  const selected = phrase.renderings[phrase.selectedIndex] ?? phrase.renderings[0];
  if (query.function && phrase.function !== query.function) return false;
  if (query.kind && selected?.kind !== query.kind) return false;
  if (query.register && selected?.register !== query.register) return false;
  const search = query.search?.trim().toLowerCase();
  if (!search) return true;
  return [phrase.sourceText, ...phrase.renderings.map((rendering) => rendering.text)].some((text) =>
    text.toLowerCase().includes(search),
  );
}

/** The public form of a phrase: without the practice history and the profile. */
function phraseView({ reviews: _reviews, profileId: _profileId, ...phrase }: UserPhrase) {
  return phrase;
}

export function registerPhraseRoutes(app: FastifyInstance, learners: LearnerStore, store: PhrasebookStore): void {
  const ownPhrases = (request: FastifyRequest) => {
    const profile = learners.activeProfile(learners.of(request.learner));
    return store.of(request.learner).phrases.filter((phrase) => phrase.profileId === profile?.id);
  };
  const findPhrase = (request: FastifyRequest, id: string) =>
    store.of(request.learner).phrases.find((phrase) => phrase.id === id);

  app.post('/v1/phrases/analyze/stream', async (request, reply) => {
    const sourceText = sourceTextOf(request.body);
    if (typeof sourceText !== 'string') return sendError(reply, 400, 'common.validation', sourceText.error);
    if (sourceText.includes(PHRASE_STREAM_FAULTS.noBody)) return reply.code(204).send();
    const stream = new PassThrough();
    void writeStream(stream, renderPhrase(sourceText), sourceText.includes(PHRASE_STREAM_FAULTS.errorFrame));
    return reply
      .header('Content-Type', 'text/event-stream; charset=utf-8')
      .header('Cache-Control', 'no-cache')
      .send(stream);
  });

  app.post('/v1/phrases/analyze', async (request, reply) => {
    const sourceText = sourceTextOf(request.body);
    if (typeof sourceText !== 'string') return sendError(reply, 400, 'common.validation', sourceText.error);
    return { data: renderPhrase(sourceText) };
  });

  app.get<{ Querystring: Query }>('/v1/user-phrases', async (request, reply) => {
    const page = Number(request.query.page ?? 1);
    const limit = Number(request.query.limit ?? 20);
    if (!Number.isInteger(page) || page < 1 || !Number.isInteger(limit) || limit < 1 || limit > MAX_LIMIT) {
      return sendError(reply, 400, 'common.validation', `page must be ≥ 1 and limit between 1 and ${MAX_LIMIT}.`);
    }
    const entries = ownPhrases(request).filter((phrase) => matches(phrase, request.query));
    const sorted = [...entries].sort((a, b) => Date.parse(b.createdAt) - Date.parse(a.createdAt));
    const answer = paged(sorted, page, limit);
    return { ...answer, data: answer.data.map(phraseView) };
  });

  app.get<{ Params: { id: string } }>('/v1/user-phrases/:id', async (request, reply) => {
    const phrase = findPhrase(request, request.params.id);
    if (!phrase) return sendError(reply, 404, 'phrase.phrase.not_found', 'No such phrase.', { id: request.params.id });
    return { data: phraseView(phrase) };
  });

  app.post('/v1/user-phrases', async (request, reply) => {
    const body = request.body;
    const sourceText = sourceTextOf(body);
    if (typeof sourceText !== 'string') return sendError(reply, 400, 'common.validation', sourceText.error);
    const renderings = isObject(body) && Array.isArray(body.renderings) ? body.renderings.map(renderingOf) : [];
    if (renderings.length === 0 || renderings.some((rendering) => rendering === null)) {
      return sendError(reply, 400, 'common.validation', 'renderings must hold at least one valid rendering.', {
        field: 'renderings',
      });
    }
    const learner = learners.of(request.learner);
    const profile = learners.activeProfile(learner);
    if (!profile) return sendError(reply, 409, 'phrase.profile.missing', 'Finish the onboarding first.');
    const phrase: UserPhrase = {
      id: `up-${randomUUID()}`,
      profileId: profile.id,
      sourceText: sourceText.trim(),
      sourceLanguage: textOr(learner.preferences.nativeLanguage, 'de'),
      targetLanguage: profile.targetLanguage,
      function: isObject(body) && typeof body.function === 'string' ? body.function : '',
      renderings: renderings as PhraseRendering[],
      selectedIndex: 0,
      createdAt: new Date().toISOString(),
      reviews: [],
    };
    store.of(request.learner).phrases.unshift(phrase);
    return reply.code(201).send({ data: phraseView(phrase) });
  });

  app.patch<{ Params: { id: string } }>('/v1/user-phrases/:id/selection', async (request, reply) => {
    const phrase = findPhrase(request, request.params.id);
    if (!phrase) return sendError(reply, 404, 'phrase.phrase.not_found', 'No such phrase.', { id: request.params.id });
    const index = isObject(request.body) ? request.body.selectedIndex : undefined;
    if (typeof index !== 'number' || !Number.isInteger(index) || index < 0 || index >= phrase.renderings.length) {
      return sendError(reply, 400, 'common.validation', 'selectedIndex must point at one of the renderings.', {
        field: 'selectedIndex',
      });
    }
    phrase.selectedIndex = index;
    return { data: phraseView(phrase) };
  });

  app.delete<{ Params: { id: string } }>('/v1/user-phrases/:id', async (request, reply) => {
    const data = store.of(request.learner);
    const index = data.phrases.findIndex((phrase) => phrase.id === request.params.id);
    if (index < 0) return sendError(reply, 404, 'phrase.phrase.not_found', 'No such phrase.', { id: request.params.id });
    data.phrases.splice(index, 1);
    return { data: request.params.id };
  });

  app.get<{ Params: { id: string } }>('/v1/practice/phrases/:id/log', async (request, reply) => {
    const phrase = findPhrase(request, request.params.id);
    if (!phrase) return sendError(reply, 404, 'phrase.phrase.not_found', 'No such phrase.', { id: request.params.id });
    const last = phrase.reviews.at(-1);
    return {
      data: {
        currentBox: last?.leitnerBox ?? 1,
        missCount: phrase.reviews.filter((review) => !review.isCorrect).length,
        nextDueAt: last ? new Date(Date.parse(last.reviewedAt) + 2 * 24 * 60 * 60 * 1000).toISOString() : null,
        reviews: phrase.reviews,
      },
    };
  });
}
