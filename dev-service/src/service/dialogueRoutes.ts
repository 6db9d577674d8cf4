// Dialogues: themes from the learner's saved words, requests that stay "pending" while the
// stand-in "writes" (a timer, or a test control that settles at once), retry, heard and delete.
import { randomUUID } from 'node:crypto';
import type { FastifyInstance, FastifyRequest } from 'fastify';
import { titleFor, writeTurns, type Dialogue, type SavedItem } from '../fixtures/dialogues.ts';
import type { TestUser } from '../identity/users.ts';
import { sendError } from './envelope.ts';
import type { LearnerStore } from './learners.ts';
import { textOr, type PhrasebookStore } from './phrasebookStore.ts';

/** How long writing a dialogue takes; long enough for the client's 4 s poll to run. */
const WRITE_MS = Number(process.env.DIALOGUE_WRITE_MS ?? 6000);
export const WORDS_REQUIRED = 4;

interface Theme {
  context: string;
  eligible: boolean;
  wordCount: number;
  shortfall: number;
}

const contextOf = (vocabulary: Record<string, unknown>) =>
  typeof vocabulary.context === 'string' ? vocabulary.context : undefined;

/** Writes pending dialogues: each settles once, by its timer or by a test control. */
export class DialogueWriter {
  private readonly timers = new Map<string, NodeJS.Timeout>();

  constructor(private readonly learners: LearnerStore) {}

  savedWords(user: TestUser, context: string): SavedItem[] {
    const learner = this.learners.of(user);
    const profile = this.learners.activeProfile(learner);
    return learner.vocabularies
      .filter((entry) => entry.profileId === profile?.id && contextOf(entry.vocabulary) === context)
      .map((entry) => ({ kind: 'word', refId: entry.id, surface: textOr(entry.vocabulary.lemma, '') }));
  }

  themes(user: TestUser): Theme[] {
    const learner = this.learners.of(user);
    const profile = this.learners.activeProfile(learner);
    const counts = new Map<string, number>();
    for (const entry of learner.vocabularies) {
      const context = contextOf(entry.vocabulary);
      if (entry.profileId === profile?.id && context) counts.set(context, (counts.get(context) ?? 0) + 1);
    }
    return [...counts.entries()]
      .sort((a, b) => b[1] - a[1] || a[0].localeCompare(b[0]))
      .map(([context, wordCount]) => ({
        context,
        eligible: wordCount >= WORDS_REQUIRED,
        wordCount,
        shortfall: Math.max(0, WORDS_REQUIRED - wordCount),
      }));
  }

  start(user: TestUser, dialogue: Dialogue): void {
    dialogue.status = 'pending';
    this.clear(dialogue.id);
    const timer = setTimeout(() => this.settle(user, dialogue, 'ready'), WRITE_MS);
    timer.unref();
    this.timers.set(dialogue.id, timer);
  }

  settle(user: TestUser, dialogue: Dialogue, status: 'ready' | 'failed'): void {
    this.clear(dialogue.id);
    if (dialogue.status !== 'pending') return;
    if (status === 'failed') {
      dialogue.status = 'failed';
      return;
    }
    const items = this.savedWords(user, dialogue.context);
    const turns = writeTurns(items);
    Object.assign(dialogue, { status: 'ready', title: titleFor(dialogue.context), turns, turnCount: turns.length });
  }

  private clear(id: string): void {
    clearTimeout(this.timers.get(id));
    this.timers.delete(id);
  }
}

export function registerDialogueRoutes(
  app: FastifyInstance,
  learners: LearnerStore,
  store: PhrasebookStore,
  writer: DialogueWriter,
): void {
  const own = (request: FastifyRequest) => {
    const profile = learners.activeProfile(learners.of(request.learner));
    return store.of(request.learner).dialogues.filter((dialogue) => dialogue.profileId === profile?.id);
  };
  const find = (request: FastifyRequest, id: string) =>
    store.of(request.learner).dialogues.find((dialogue) => dialogue.id === id);
  const notFound = (id: string) => ['dialogue.dialogue.not_found', 'No such dialogue.', { id }] as const;

  app.get('/v1/dialogues/themes', async (request) => ({ data: writer.themes(request.learner) }));

  app.get('/v1/dialogues', async (request) => ({
    data: [...own(request)].sort((a, b) => Date.parse(b.createdAt) - Date.parse(a.createdAt)),
  }));

  app.get<{ Params: { id: string } }>('/v1/dialogues/:id', async (request, reply) => {
    const dialogue = find(request, request.params.id);
    if (!dialogue) return sendError(reply, 404, ...notFound(request.params.id));
    return { data: dialogue };
  });

  app.post('/v1/dialogues', async (request, reply) => {
    const body = request.body;
    const context =
      typeof body === 'object' && body !== null ? (body as Record<string, unknown>).context : undefined;
    if (typeof context !== 'string' || !context.trim() || context.length > 64) {
      return sendError(reply, 400, 'common.validation', 'context is required.', { field: 'context' });
    }
    const learner = learners.of(request.learner);
    const profile = learners.activeProfile(learner);
    if (!profile) return sendError(reply, 409, 'dialogue.profile.missing', 'Finish the onboarding first.');
    if (own(request).some((dialogue) => dialogue.status === 'pending')) {
      return sendError(reply, 409, 'dialogue.dialogue.already_writing', 'A dialogue is already being written.');
    }
    const found = writer.savedWords(request.learner, context).length;
    if (found < WORDS_REQUIRED) {
      return sendError(reply, 422, 'dialogue.dialogue.not_enough_words', `#${context} has too few saved words.`, {
        context,
        found,
        required: WORDS_REQUIRED,
      });
    }
    const dialogue: Dialogue = {
      id: `dlg-${randomUUID()}`,
      profileId: profile.id,
      status: 'pending',
      context,
      title: '',
      targetLanguage: profile.targetLanguage,
      sourceLanguage: textOr(learner.preferences.nativeLanguage, 'de'),
      turnCount: 0,
      heardCount: 0,
      turns: [],
      createdAt: new Date().toISOString(),
    };
    store.of(request.learner).dialogues.push(dialogue);
    writer.start(request.learner, dialogue);
    return reply.code(201).send({ data: dialogue });
  });

  app.post<{ Params: { id: string } }>('/v1/dialogues/:id/retry', async (request, reply) => {
    const dialogue = find(request, request.params.id);
    if (!dialogue) return sendError(reply, 404, ...notFound(request.params.id));
    if (dialogue.status !== 'failed') {
      return sendError(reply, 409, 'dialogue.dialogue.not_failed', 'Only a failed dialogue can be retried.');
    }
    writer.start(request.learner, dialogue);
    return { data: dialogue };
  });

  app.post<{ Params: { id: string } }>('/v1/dialogues/:id/heard', async (request, reply) => {
    const dialogue = find(request, request.params.id);
    if (!dialogue) return sendError(reply, 404, ...notFound(request.params.id));
    dialogue.heardCount += 1;
    return reply.code(204).send();
  });

  app.delete<{ Params: { id: string } }>('/v1/dialogues/:id', async (request, reply) => {
    const data = store.of(request.learner);
    const index = data.dialogues.findIndex((dialogue) => dialogue.id === request.params.id);
    if (index < 0) return sendError(reply, 404, ...notFound(request.params.id));
    data.dialogues.splice(index, 1);
    return reply.code(204).send();
  });
}

/** Test aid: settles a pending dialogue at once as "ready" or "failed". */
export function registerDialogueControls(app: FastifyInstance, store: PhrasebookStore, writer: DialogueWriter): void {
  app.post<{ Params: { id: string }; Body: { status?: string; email?: string } }>(
    '/dev/dialogues/:id/outcome',
    async (request, reply) => {
      const status = request.body?.status;
      if (status !== 'ready' && status !== 'failed') {
        return sendError(reply, 400, 'common.validation', 'status must be "ready" or "failed".');
      }
      const owner = store.ownerOfDialogue(request.params.id);
      if (!owner) return sendError(reply, 404, 'dialogue.dialogue.not_found', 'No such dialogue.');
      writer.settle(owner.user, owner.dialogue, status);
      return { data: owner.dialogue };
    },
  );
}
