// Preferences, learning profiles, onboarding and device sessions.
import { randomUUID } from 'node:crypto';
import type { FastifyInstance } from 'fastify';
import { ONBOARDING_OPTIONS } from '../fixtures/catalog.ts';
import { sendError } from './envelope.ts';
import type { LearnerStore } from './learners.ts';

const PREFERENCE_FIELDS = new Set([
  'nativeLanguage', 'targetLanguage', 'appLanguage', 'deviceLocale', 'timezone', 'themeMode', 'colorPalette',
  'fontSize', 'brandMark', 'lookupSections', 'lookupGlass', 'helpGuideEnabled', 'completedTours', 'practiceModules',
  'reminderFrequency', 'practiceTime', 'captureDigestMinutes', 'captureNotificationLoudness', 'practiceRemindersEnabled',
  'captureNotificationsEnabled', 'lockScreenPracticeEnabled', 'levelUpEnabled', 'weeklyReportEnabled',
  'systemAnnouncementsEnabled',
]);

const REQUIRED_ONBOARDING_TEXTS = ['country', 'nativeLanguage', 'targetLanguage', 'proficiencyLevel'] as const;
const OPTIONAL_ONBOARDING_FIELDS = ['timezone', 'colorPalette', 'practiceTime', 'dailyGoalWords', 'interestTopics', 'examCode', 'leaderboardOptIn', 'learningPurposes', 'belowThresholdAcknowledged'];

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function registerAccountRoutes(app: FastifyInstance, learners: LearnerStore): void {
  app.get('/v1/preferences', async (request) => ({ data: learners.of(request.learner).preferences }));

  app.patch('/v1/preferences', async (request, reply) => {
    if (!isObject(request.body)) return sendError(reply, 400, 'common.validation', 'The body must be an object.');
    const learner = learners.of(request.learner);
    const unknown = Object.keys(request.body).filter((key) => !PREFERENCE_FIELDS.has(key));
    if (unknown.length > 0) {
      return sendError(reply, 400, 'common.validation', `Unknown preference: ${unknown.join(', ')}`, { fields: unknown });
    }
    const { targetLanguage } = request.body;
    if (targetLanguage !== undefined && typeof targetLanguage !== 'string') {
      return sendError(reply, 400, 'common.validation', 'targetLanguage must be a language code.', { field: 'targetLanguage' });
    }
    Object.assign(learner.preferences, request.body);
    if (typeof targetLanguage === 'string') learners.switchProfile(learner, targetLanguage);
    return { data: learner.preferences };
  });

  app.get('/v1/preferences/profiles', async (request) => ({ data: learners.of(request.learner).profiles }));

  app.get('/v1/onboarding/options', async () => ({ data: ONBOARDING_OPTIONS }));

  app.post('/v1/onboarding', async (request, reply) => {
    const body = request.body;
    if (!isObject(body)) return sendError(reply, 400, 'common.validation', 'The body must be an object.');
    const missing = REQUIRED_ONBOARDING_TEXTS.find((field) => typeof body[field] !== 'string' || !body[field]);
    if (missing) return sendError(reply, 400, 'onboarding.field.required', `${missing} is required.`, { field: missing });
    const learner = learners.of(request.learner);
    const kept: Record<string, unknown> = {};
    for (const field of [...REQUIRED_ONBOARDING_TEXTS, ...OPTIONAL_ONBOARDING_FIELDS]) {
      if (body[field] !== undefined) kept[field] = body[field];
    }
    Object.assign(learner.preferences, kept, { onboardingCompletedAt: new Date().toISOString() });
    learners.switchProfile(learner, String(body.targetLanguage));
    return { data: learner.preferences };
  });

  app.post<{ Params: { code: string } }>('/v1/onboarding/tours/:code', async (request) => {
    const learner = learners.of(request.learner);
    const tours = Array.isArray(learner.preferences.completedTours) ? (learner.preferences.completedTours as string[]) : [];
    if (!tours.includes(request.params.code)) tours.push(request.params.code);
    learner.preferences.completedTours = tours;
    return { data: learner.preferences };
  });

  app.get('/v1/sessions', async (request) => ({ data: learners.of(request.learner).sessions }));

  app.put('/v1/sessions/current', async (request, reply) => {
    const body = isObject(request.body) ? request.body : {};
    const text = (key: string, fallback: string) => (typeof body[key] === 'string' ? body[key] : fallback);
    const learner = learners.of(request.learner);
    let current = learner.sessions.find((session) => session.isCurrent);
    if (!current) {
      current = {
        sessionId: randomUUID(), deviceName: '', deviceType: 'unknown', osName: '', osVersion: '',
        ipAddress: request.ip, isCurrent: true, lastActiveAt: '',
      };
      learner.sessions.push(current);
    }
    Object.assign(current, {
      deviceName: text('deviceName', current.deviceName),
      deviceType: text('deviceType', current.deviceType),
      osName: text('osName', current.osName),
      osVersion: text('osVersion', current.osVersion),
      lastActiveAt: new Date().toISOString(),
    });
    return reply.code(200).send({ data: current });
  });
}
