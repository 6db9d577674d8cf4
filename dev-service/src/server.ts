// One process serving the identity provider under /realms/quillo and the service under /v1/.
import type { IncomingMessage, ServerResponse } from 'node:http';
import cors from '@fastify/cors';
import middie from '@fastify/middie';
import Fastify, { type FastifyInstance } from 'fastify';
import { createRealmHandler } from './identity/preStep.ts';
import { createIdentityProvider, REALM_PATH, type IdentityProvider } from './identity/provider.ts';
import { UserDirectory } from './identity/users.ts';
import { isAllowedOrigin } from './origins.ts';
import { openDataFolder, type DataFolder } from './persistence/dataFolder.ts';
import { IdentityModels } from './persistence/identityModels.ts';
import { StateRegistry } from './persistence/registry.ts';
import { registerAccountRoutes } from './service/accountRoutes.ts';
import { registerCollectionRoutes, registerPublicCollectionRoutes, ShareStore } from './service/collectionRoutes.ts';
import { registerBoardControls, registerBoardRoutes, registerChallengePage } from './service/boardRoutes.ts';
import { createAuthenticate } from './service/authenticate.ts';
import { sendError } from './service/envelope.ts';
import { registerFaultSwitch, registerWithheldAnswerControls, WithheldAnswers, withholdMarkedAnswers } from './service/faultSwitch.ts';
import { honourIdempotencyKeys, IdempotencyStore } from './service/idempotency.ts';
import { HostileAnswers, registerHostileAnswerControls, rewriteHostileAnswers, type HostileSetting } from './service/hostileAnswers.ts';
import { LearnerStore } from './service/learners.ts';
import { registerLexiconRoutes } from './service/lexiconRoutes.ts';
import { DialogueWriter, registerDialogueControls, registerDialogueRoutes } from './service/dialogueRoutes.ts';
import { PhrasebookStore } from './service/phrasebookStore.ts';
import { registerPhraseRoutes } from './service/phraseRoutes.ts';
import { SettingsStore } from './service/settingsData.ts';
import { registerSettingsControls, registerSettingsRoutes } from './service/settingsRoutes.ts';
import { OnboardingSubmissions, recordOnboardingSubmissions, registerOnboardingDevRoutes } from './service/onboardingDevRoutes.ts';
import { registerPracticeControls, registerPracticeRoutes } from './service/practiceRoutes.ts';
import { createRequestCounter } from './service/requestCounter.ts';
import { PracticeStore } from './service/practiceStore.ts';
import { registerVocabularyRoutes } from './service/vocabularyRoutes.ts';

export interface StandIn {
  app: FastifyInstance;
  idp: IdentityProvider;
  users: UserDirectory;
  /** The folder the data is kept in, or undefined when everything stays in memory. */
  dataFolder?: string;
}

export interface StandInOptions {
  logger?: boolean;
  /** Keep the stores, keys and sign-ins in this folder across restarts. */
  dataFolder?: string;
  /** Rewrite every learner's answers one hostile way (src/service/hostileAnswers.ts). */
  hostileAnswers?: HostileSetting | null;
  /** How long a rotated refresh token may be presented again (src/identity/refreshReuse.ts). */
  refreshReuseGraceSeconds?: number;
}

const MUTATING_METHODS = new Set(['POST', 'PUT', 'PATCH', 'DELETE']);

/** Saves after every answered request that may have changed something, and when the server closes. */
function saveAfterChanges(app: FastifyInstance, data: DataFolder, registry: StateRegistry): void {
  const save = () => {
    try {
      data.save(registry);
    } catch (error) {
      console.error(`stand-in: could not save to ${data.folder}:`, error instanceof Error ? error.message : error);
    }
  };
  // On the raw server, so that the identity provider's own routes (outside fastify's routing) count too.
  app.server.on('request', (request, response) => {
    if (MUTATING_METHODS.has(request.method ?? '')) response.once('finish', save);
  });
  app.addHook('onClose', async () => {
    save();
    data.close();
  });
}

export async function buildStandIn(origin: string, options: StandInOptions = {}): Promise<StandIn> {
  const data = options.dataFolder ? await openDataFolder(options.dataFolder) : undefined;
  // Long query strings are normal: a memory band of several hundred word ids is sent as
  // repeated `vocabularyId` values, far past Node's 16 KiB default for the request head.
  // Closing ends every open connection (an event stream, a kept-alive socket): a client that
  // stays connected must not keep a stopped stand-in alive.
  const app = Fastify({ logger: options.logger ?? false, http: { maxHeaderSize: 512 * 1024 }, forceCloseConnections: true });
  const users = new UserDirectory();
  const identityModels = new IdentityModels();
  const idp = await createIdentityProvider(origin, users, {
    signingKey: data?.signingKey,
    cookieKeys: data?.cookieKeys,
    models: identityModels,
    refreshReuseGraceSeconds: options.refreshReuseGraceSeconds,
  });
  const learners = new LearnerStore();
  const settings = new SettingsStore();
  const practice = new PracticeStore();
  const shares = new ShareStore();
  const counter = createRequestCounter();
  const phrasebook = new PhrasebookStore(learners);
  const dialogueWriter = new DialogueWriter(learners);
  const submissions = new OnboardingSubmissions();
  const hostile = new HostileAnswers(options.hostileAnswers ?? null);
  const idempotency = new IdempotencyStore();

  // Each store that a restart must keep registers once, by a name that never changes.
  const persistent = new StateRegistry();
  persistent.register('users', users);
  persistent.register('identity', identityModels);
  persistent.register('learners', learners);
  persistent.register('onboarding-submissions', submissions);
  persistent.register('settings', settings);
  persistent.register('phrasebook', phrasebook);
  persistent.register('practice', practice);
  persistent.register('shares', shares);
  persistent.register('idempotency', idempotency);

  app.addHook('onRequest', async (request) => {
    counter.record(request.method, request.url, request.headers.authorization);
  });

  await app.register(middie);
  const realm = createRealmHandler(idp, users);
  // The realm handler answers, or hands every error to `next`, itself: its promise never rejects.
  app.use(REALM_PATH, (req: IncomingMessage, res: ServerResponse, next: (error?: unknown) => void) => void realm(req, res, next));

  await app.register(cors, {
    origin: (requestOrigin, callback) => callback(null, isAllowedOrigin(requestOrigin)),
    methods: ['GET', 'POST', 'PUT', 'PATCH', 'DELETE'],
    allowedHeaders: ['Authorization', 'Content-Type', 'Accept', 'Accept-Language', 'Idempotency-Key'],
    maxAge: 600,
  });
  registerFaultSwitch(app);
  const withheld = new WithheldAnswers();
  registerWithheldAnswerControls(app, withheld);

  app.get('/', async () => ({
    service: `${origin}/v1/`,
    issuer: idp.issuer,
    discovery: `${idp.issuer}/.well-known/openid-configuration`,
  }));

  // Test aid: request counts since the last reset; with `learner`, only those in that learner's name.
  app.get<{ Querystring: { learner?: string } }>('/dev/requests', async (request) => counter.snapshot(request.query.learner));
  app.delete('/dev/requests', async (_request, reply) => {
    counter.reset();
    return reply.code(204).send();
  });
  // Test aid: a refresh token's first use as long ago as asked, to see the end of its reuse grace.
  app.post<{ Body: { refreshToken?: unknown; seconds?: unknown } }>('/dev/refresh-tokens/backdate', async (request, reply) => {
    const { refreshToken, seconds } = request.body ?? {};
    if (typeof refreshToken !== 'string' || typeof seconds !== 'number' || !Number.isFinite(seconds) || seconds < 0) {
      return sendError(reply, 400, 'common.validation', 'Give refreshToken (text) and seconds (a number from 0).');
    }
    if (!identityModels.backdateConsumed('RefreshToken', refreshToken, seconds)) {
      return sendError(reply, 404, 'common.not_found', 'No used refresh token with that value.');
    }
    return reply.code(204).send();
  });
  registerDialogueControls(app, phrasebook, dialogueWriter);
  registerSettingsControls(app, users, learners, settings);
  registerOnboardingDevRoutes(app, { users, learners, submissions });
  registerPracticeControls(app, { practice, users });
  registerHostileAnswerControls(app, hostile);

  registerPublicCollectionRoutes(app, learners, users, shares);
  registerBoardControls(app, { learners, practice, users });
  registerChallengePage(app, { practice });

  await app.register(async (v1) => {
    v1.addHook('preHandler', createAuthenticate(idp, users));
    honourIdempotencyKeys(v1, idempotency);
    // After the key's answer is kept: a withheld answer was still carried out.
    withholdMarkedAnswers(v1, withheld);
    rewriteHostileAnswers(v1, hostile);
    recordOnboardingSubmissions(v1, submissions);
    registerAccountRoutes(v1, learners);
    registerVocabularyRoutes(v1, learners, {
      wordSaved: (learnerId, entry) => practice.introduceWord(practice.of(learnerId), entry.vocabularyId, Date.parse(entry.createdAt)),
    });
    registerLexiconRoutes(v1);
    registerPhraseRoutes(v1, learners, phrasebook);
    registerDialogueRoutes(v1, learners, phrasebook, dialogueWriter);
    registerSettingsRoutes(v1, users, learners, settings);
    registerPracticeRoutes(v1, { learners, practice });
    registerCollectionRoutes(v1, { learners, practice, shares, origin });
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

  if (data) {
    data.load(persistent);
    saveAfterChanges(app, data, persistent);
  }
  return { app, idp, users, dataFolder: data?.folder };
}
