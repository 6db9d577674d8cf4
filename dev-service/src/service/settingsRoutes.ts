// Sessions, login history, notifications, feedback, account deletion and capture keys with
// their pairing codes. Test controls under /dev/ issue pairing codes and add device sessions.
import { randomUUID } from 'node:crypto';
import type { FastifyInstance } from 'fastify';
import { TEST_PASSWORD, type UserDirectory } from '../identity/users.ts';
import { sendError } from './envelope.ts';
import type { LearnerStore } from './learners.ts';
import type { SettingsStore } from './settingsData.ts';

const SENTIMENTS = new Set(['love', 'good', 'meh', 'bad']);
const CATEGORIES = new Set(['general', 'ui', 'vocabulary', 'practice', 'performance', 'feature']);
const FEEDBACK_MAX_LENGTH = 500;
const DEVICE_TYPES = new Set(['mobile', 'tablet', 'desktop', 'unknown']);

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function textOr(value: unknown, fallback: string | null): string | null {
  return typeof value === 'string' ? value : fallback;
}

export function registerSettingsRoutes(app: FastifyInstance, users: UserDirectory, learners: LearnerStore, settings: SettingsStore): void {
  // "others" is a fixed segment: it must never be taken for a session id.
  app.delete('/v1/sessions/others', async (request) => {
    const learner = learners.of(request.learner);
    const before = learner.sessions.length;
    learner.sessions = learner.sessions.filter((session) => session.isCurrent);
    return { data: { revokedCount: before - learner.sessions.length } };
  });

  app.get('/v1/sessions/login-history', async (request) => ({ data: settings.of(request.learner).loginHistory }));

  app.delete<{ Params: { sessionId: string } }>('/v1/sessions/:sessionId', async (request, reply) => {
    const learner = learners.of(request.learner);
    const session = learner.sessions.find((candidate) => candidate.sessionId === request.params.sessionId);
    if (!session) return sendError(reply, 404, 'session.not_found', 'No such session.');
    if (session.isCurrent) return sendError(reply, 400, 'session.current', 'The current session is ended by signing out.');
    learner.sessions = learner.sessions.filter((candidate) => candidate !== session);
    return reply.code(204).send();
  });

  app.get('/v1/notifications', async (request) => {
    const { notifications } = settings.of(request.learner);
    return { data: { notifications, unreadCount: notifications.filter((note) => note.readAt === null).length } };
  });

  // An empty body (or no id list) marks every notification read.
  app.patch('/v1/notifications/read', async (request, reply) => {
    const body = request.body === undefined || request.body === null ? {} : request.body;
    if (!isObject(body)) return sendError(reply, 400, 'common.validation', 'The body must be an object.');
    const ids = body.notificationIds;
    if (ids !== undefined && (!Array.isArray(ids) || ids.some((id) => typeof id !== 'string'))) {
      return sendError(reply, 400, 'common.validation', 'notificationIds must be a list of ids.', { field: 'notificationIds' });
    }
    const wanted = Array.isArray(ids) && ids.length > 0 ? new Set(ids as string[]) : null;
    const now = new Date().toISOString();
    let marked = 0;
    for (const note of settings.of(request.learner).notifications) {
      if (note.readAt === null && (wanted === null || wanted.has(note.id))) {
        note.readAt = now;
        marked += 1;
      }
    }
    return { data: { marked } };
  });

  app.post('/v1/feedback', async (request, reply) => {
    const body = request.body;
    if (!isObject(body)) return sendError(reply, 400, 'common.validation', 'The body must be an object.');
    const { sentiment, category, message } = body;
    if (typeof sentiment !== 'string' || !SENTIMENTS.has(sentiment)) {
      return sendError(reply, 400, 'common.validation', 'Unknown sentiment.', { field: 'sentiment' });
    }
    if (typeof category !== 'string' || !CATEGORIES.has(category)) {
      return sendError(reply, 400, 'common.validation', 'Unknown category.', { field: 'category' });
    }
    if (typeof message !== 'string' || message.trim() === '' || message.length > FEEDBACK_MAX_LENGTH) {
      return sendError(reply, 400, 'common.validation', `The message must hold 1 to ${FEEDBACK_MAX_LENGTH} characters.`, {
        field: 'message',
        max: FEEDBACK_MAX_LENGTH,
      });
    }
    settings.of(request.learner).feedback.push({ sentiment, category, message, receivedAt: new Date().toISOString() });
    return reply.code(201).send({ data: { received: true } });
  });

  // The account is gone: its access and refresh tokens are refused from now on, as a real service does.
  app.delete('/v1/account', async (request, reply) => {
    users.remove(request.learner.id);
    learners.forget(request.learner);
    settings.forget(request.learner);
    return reply.code(204).send();
  });

  app.get('/v1/capture-keys', async (request) => ({ data: settings.of(request.learner).captureKeys }));

  app.delete<{ Params: { id: string } }>('/v1/capture-keys/:id', async (request, reply) => {
    const key = settings.of(request.learner).captureKeys.find((candidate) => candidate.id === request.params.id);
    if (!key || key.revokedAt !== null) return sendError(reply, 404, 'vocabulary.capture_key.not_found', 'No such capture key.');
    key.revokedAt = new Date().toISOString();
    return reply.code(204).send();
  });

  app.post<{ Params: { code: string } }>('/v1/capture-keys/pairings/:code/claim', async (request, reply) => {
    const key = settings.claimPairing(request.learner, request.params.code);
    if (!key) {
      return sendError(reply, 410, 'vocabulary.capture_key.not_accepted', 'The pairing code is expired, used or unknown.');
    }
    return { data: { label: key.label } };
  });
}

/** Test controls: what a browser extension and other devices would do. */
export function registerSettingsControls(
  app: FastifyInstance,
  users: UserDirectory,
  learners: LearnerStore,
  settings: SettingsStore,
): void {
  app.post('/dev/pairings', async (request, reply) => {
    const body = isObject(request.body) ? request.body : {};
    const label = textOr(body.label, 'Chrome on Linux') ?? 'Chrome on Linux';
    const ttlMs = typeof body.ttlMs === 'number' && body.ttlMs > 0 ? body.ttlMs : undefined;
    const pairing = settings.issuePairing(label, ttlMs);
    return reply.code(201).send({ code: pairing.code, expiresAt: new Date(pairing.expiresAt).toISOString() });
  });

  // A throw-away onboarded learner, for flows that end the account; `rotateRefreshToken` switches rotation on.
  app.post('/dev/users', async (request, reply) => {
    const body = isObject(request.body) ? request.body : {};
    const created = users.register({
      email: textOr(body.email, '') ?? '',
      password: TEST_PASSWORD,
      givenName: typeof body.givenName === 'string' ? body.givenName : undefined,
    });
    if (typeof created === 'string') return sendError(reply, 400, 'common.validation', created);
    created.onboarded = true;
    // Refresh tokens that rotate, a replayed one revoking the grant, as for brief@ but with
    // access tokens that last: for tests in which only the test decides when a refresh happens.
    if (body.rotateRefreshToken === true) created.rotateRefreshToken = true;
    return reply.code(201).send({ data: { id: created.id, email: created.email } });
  });

  app.post('/dev/sessions', async (request, reply) => {
    const body = isObject(request.body) ? request.body : {};
    const user = typeof body.email === 'string' ? users.findByEmail(body.email) : undefined;
    if (!user) return sendError(reply, 404, 'common.not_found', 'No such test user.');
    const deviceType = typeof body.deviceType === 'string' && DEVICE_TYPES.has(body.deviceType) ? body.deviceType : 'unknown';
    const session = {
      sessionId: randomUUID(),
      deviceName: textOr(body.deviceName, '') ?? '',
      deviceType,
      osName: textOr(body.osName, '') ?? '',
      osVersion: textOr(body.osVersion, '') ?? '',
      ipAddress: textOr(body.ipAddress, '198.51.100.23') ?? '',
      isCurrent: false,
      lastActiveAt: typeof body.lastActiveAt === 'string' ? body.lastActiveAt : new Date().toISOString(),
    };
    learners.of(user).sessions.push(session);
    return reply.code(201).send({ data: session });
  });
}
