// Share links: POST /v1/shares answers the public address of a shared word or phrase.
import { randomUUID } from 'node:crypto';
import type { FastifyInstance } from 'fastify';
import { sendError } from './envelope.ts';

const SUBJECT_TYPES = ['Vocabulary', 'Phrase', 'ExerciseSession'];
const SHARE_ORIGIN = process.env.SHARE_ORIGIN ?? 'https://quillo.app';

export function registerShareRoutes(app: FastifyInstance): void {
  app.post('/v1/shares', async (request, reply) => {
    const body = (typeof request.body === 'object' && request.body !== null ? request.body : {}) as Record<string, unknown>;
    const { subjectType, subjectId } = body;
    if (typeof subjectType !== 'string' || !SUBJECT_TYPES.includes(subjectType)) {
      return sendError(reply, 400, 'common.validation', `subjectType must be one of ${SUBJECT_TYPES.join(', ')}.`, {
        field: 'subjectType',
      });
    }
    if (typeof subjectId !== 'string' || !subjectId || subjectId.length > 100) {
      return sendError(reply, 400, 'common.validation', 'subjectId is required.', { field: 'subjectId' });
    }
    const id = randomUUID();
    return reply.code(201).send({ data: { id, subjectType, subjectId, url: `${SHARE_ORIGIN}/s/${id}` } });
  });
}
