// Practice figures of the overview screens: exercise statistics and the sent duels.
import type { FastifyInstance } from 'fastify';
import { sendError } from './envelope.ts';
import type { LearnerStore } from './learners.ts';

const MAX_CHALLENGES = 50;

export function registerStatsRoutes(app: FastifyInstance, learners: LearnerStore): void {
  app.get('/v1/exercises/stats', async (request) => ({ data: learners.of(request.learner).exerciseStats }));
}

export function registerSentDuelRoutes(app: FastifyInstance, learners: LearnerStore): void {
  app.get<{ Querystring: { limit?: string } }>('/v1/challenges', async (request, reply) => {
    const limit = request.query.limit === undefined ? 10 : Number(request.query.limit);
    if (!Number.isInteger(limit) || limit < 1 || limit > MAX_CHALLENGES) {
      return sendError(reply, 400, 'common.validation', `limit must be between 1 and ${MAX_CHALLENGES}.`, { field: 'limit' });
    }
    const { challenges } = learners.of(request.learner);
    return { data: { challenges: challenges.slice(0, limit), total: challenges.length } };
  });
}
