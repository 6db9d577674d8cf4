// One process serving the identity provider under /realms/quillo and the service under /v1/.
import cors from '@fastify/cors';
import middie from '@fastify/middie';
import Fastify, { type FastifyInstance } from 'fastify';
import { createRealmHandler } from './identity/preStep.ts';
import { createIdentityProvider, REALM_PATH, type IdentityProvider } from './identity/provider.ts';
import { UserDirectory } from './identity/users.ts';
import { isAllowedOrigin } from './origins.ts';
import { registerAccountRoutes } from './service/accountRoutes.ts';
import { registerBoardControls, registerBoardRoutes, registerChallengePage } from './service/boardRoutes.ts';
import { createAuthenticate } from './service/authenticate.ts';
import { sendError } from './service/envelope.ts';
import { registerFaultSwitch } from './service/faultSwitch.ts';
import { LearnerStore } from './service/learners.ts';
import { registerLexiconRoutes } from './service/lexiconRoutes.ts';
import { registerPracticeControls, registerPracticeRoutes, registerSharePages } from './service/practiceRoutes.ts';
import { PracticeStore } from './service/practiceStore.ts';
import { registerVocabularyRoutes } from './service/vocabularyRoutes.ts';

export interface StandIn {
  app: FastifyInstance;
  idp: IdentityProvider;
  users: UserDirectory;
}

/** Counts requests by "METHOD /path" so tests can see how often an endpoint was called. */
function createRequestCounter() {
  const counts = new Map<string, number>();
  return {
    record(method: string, url: string) {
      const key = `${method} ${url.split('?')[0]}`;
      counts.set(key, (counts.get(key) ?? 0) + 1);
    },
    snapshot: () => Object.fromEntries(counts),
    reset: () => counts.clear(),
  };
}

export async function buildStandIn(origin: string, options: { logger?: boolean } = {}): Promise<StandIn> {
  // Long query strings are normal: a memory band of several hundred word ids is sent as
  // repeated `vocabularyId` values, far past Node's 16 KiB default for the request head.
  const app = Fastify({ logger: options.logger ?? false, http: { maxHeaderSize: 512 * 1024 } });
  const users = new UserDirectory();
  const idp = await createIdentityProvider(origin, users);
  const learners = new LearnerStore();
  const practice = new PracticeStore();
  const counter = createRequestCounter();

  app.addHook('onRequest', async (request) => {
    counter.record(request.method, request.url);
  });

  await app.register(middie);
  app.use(REALM_PATH, createRealmHandler(idp, users));

  await app.register(cors, {
    origin: (requestOrigin, callback) => callback(null, isAllowedOrigin(requestOrigin)),
    methods: ['GET', 'POST', 'PUT', 'PATCH', 'DELETE'],
    allowedHeaders: ['Authorization', 'Content-Type', 'Accept', 'Accept-Language'],
    maxAge: 600,
  });
  registerFaultSwitch(app);

  app.get('/', async () => ({
    service: `${origin}/v1/`,
    issuer: idp.issuer,
    discovery: `${idp.issuer}/.well-known/openid-configuration`,
  }));

  // Test aid: request counts since the last reset.
  app.get('/dev/requests', async () => counter.snapshot());
  app.delete('/dev/requests', async (_request, reply) => {
    counter.reset();
    return reply.code(204).send();
  });
  registerPracticeControls(app, { practice, users });
  registerSharePages(app);
  registerBoardControls(app, { learners, practice, users });
  registerChallengePage(app, { practice });

  await app.register(async (v1) => {
    v1.addHook('preHandler', createAuthenticate(idp, users));
    registerAccountRoutes(v1, learners);
    registerVocabularyRoutes(v1, learners);
    registerLexiconRoutes(v1);
    registerPracticeRoutes(v1, { learners, practice, origin });
    registerBoardRoutes(v1, { learners, practice });
  });

  app.setNotFoundHandler((request, reply) =>
    sendError(reply, 404, 'common.not_found', `No route for ${request.method} ${request.url.split('?')[0]}.`),
  );
  app.setErrorHandler((error: { statusCode?: number; message?: string }, _request, reply) => {
    const status = error.statusCode && error.statusCode >= 400 && error.statusCode < 500 ? error.statusCode : 500;
    const code = status === 500 ? 'common.internal' : 'common.validation';
    return sendError(reply, status, code, status === 500 ? 'Internal error.' : (error.message ?? 'Bad request.'));
  });

  return { app, idp, users };
}
