// Test aids around the onboarding: the exact body each learner last sent to POST /v1/onboarding,
// and a reset that puts a learner back to "before onboarding".
import type { FastifyInstance } from 'fastify';
import type { UserDirectory } from '../identity/users.ts';
import { sendError } from './envelope.ts';
import type { LearnerStore } from './learners.ts';

export class OnboardingSubmissions {
  private readonly lastByUser = new Map<string, unknown>();

  record(userId: string, body: unknown): void {
    this.lastByUser.set(userId, structuredClone(body));
  }

  last(userId: string): unknown {
    return this.lastByUser.get(userId);
  }

  forget(userId: string): void {
    this.lastByUser.delete(userId);
  }

  snapshot(): Record<string, unknown> {
    return Object.fromEntries(this.lastByUser);
  }

  restore(state: Record<string, unknown>): void {
    this.lastByUser.clear();
    for (const [userId, body] of Object.entries(state)) this.lastByUser.set(userId, body);
  }
}

/** Keeps every body that reaches POST /v1/onboarding, as parsed (key order included). */
export function recordOnboardingSubmissions(v1: FastifyInstance, submissions: OnboardingSubmissions): void {
  v1.addHook('preHandler', async (request) => {
    if (request.method === 'POST' && request.routeOptions.url === '/v1/onboarding' && request.learner) {
      submissions.record(request.learner.id, request.body);
    }
  });
}

export function registerOnboardingDevRoutes(
  app: FastifyInstance,
  deps: { users: UserDirectory; learners: LearnerStore; submissions: OnboardingSubmissions },
): void {
  const userOf = (email: string) => deps.users.findByEmail(decodeURIComponent(email));

  app.get<{ Params: { email: string } }>('/dev/learners/:email/onboarding-submission', async (request, reply) => {
    const user = userOf(request.params.email);
    if (!user) return sendError(reply, 404, 'common.not_found', 'No such test user.');
    const body = deps.submissions.last(user.id);
    if (body === undefined) return sendError(reply, 404, 'common.not_found', 'Nothing was submitted.');
    return { data: body };
  });

  app.post<{ Params: { email: string } }>('/dev/learners/:email/reset-onboarding', async (request, reply) => {
    const user = userOf(request.params.email);
    if (!user) return sendError(reply, 404, 'common.not_found', 'No such test user.');
    deps.learners.forget(user);
    deps.learners.of(user).preferences.onboardingCompletedAt = null;
    deps.submissions.forget(user.id);
    return reply.code(204).send();
  });
}
