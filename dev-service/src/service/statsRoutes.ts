// Practice figures of the overview screens: the exercise statistics.
import type { FastifyInstance } from 'fastify';
import type { LearnerStore } from './learners.ts';

export function registerStatsRoutes(app: FastifyInstance, learners: LearnerStore): void {
  app.get('/v1/exercises/stats', async (request) => ({ data: learners.of(request.learner).exerciseStats }));
}
