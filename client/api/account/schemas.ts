// What the account answers must hold before a screen reads them.
import * as v from 'valibot';
import {
  ExerciseType,
  known,
  knownList,
  list,
  maybe,
  maybeKnown,
  optionalList,
  orDefault,
  orNull,
  type AnswerSchema,
} from '../core';
import { normaliseOnboardingOptions } from './onboardingOptionsShape';
import {
  LOOKUP_GLASS_LEVELS,
  LOOKUP_SECTIONS,
  type AppNotification,
  type AppNotificationList,
  type CaptureKey,
  type DeviceSession,
  type DeviceType,
  type LearningProfile,
  type LoginHistoryEntry,
  type OnboardingOptions,
  type Preferences,
} from './types';

const text = v.string();
const bool = v.boolean();

/** Every setting may be absent: readers tell an absent setting from an empty one. A choice this
 * version does not know reads as absent, and unknown entries of a list are dropped. Whether the
 * onboarding is done must be said (a time, or null before it): the gate in front of the tabs
 * decides on it, and an answer without it is not the learner's record. */
export const PREFERENCES: AnswerSchema<Preferences> = v.looseObject({
  onboardingCompletedAt: v.nullable(text),
  nativeLanguage: maybe(text),
  targetLanguage: maybe(text),
  appLanguage: maybe(text),
  deviceLocale: maybe(text),
  timezone: maybe(text),
  themeMode: maybeKnown(['light', 'dark', 'system']),
  colorPalette: maybe(text),
  fontSize: maybeKnown(['sm', 'md', 'lg']),
  brandMark: maybe(text),
  lookupSections: maybe(knownList(LOOKUP_SECTIONS)),
  lookupGlass: maybeKnown(LOOKUP_GLASS_LEVELS),
  helpGuideEnabled: maybe(bool),
  completedTours: maybe(v.array(text)),
  practiceModules: maybe(knownList(Object.values(ExerciseType))),
  reminderFrequency: maybeKnown(['daily', 'every2days', 'weekly']),
  practiceTime: maybe(text),
  captureDigestMinutes: maybe(v.number()),
  captureNotificationLoudness: maybeKnown(['active', 'passive']),
  practiceRemindersEnabled: maybe(bool),
  captureNotificationsEnabled: maybe(bool),
  lockScreenPracticeEnabled: maybe(bool),
  levelUpEnabled: maybe(bool),
  weeklyReportEnabled: maybe(bool),
  systemAnnouncementsEnabled: maybe(bool),
});

export const LEARNING_PROFILES: AnswerSchema<LearningProfile[]> = list(
  v.looseObject({ id: text, targetLanguage: text, isDefault: bool, archivedAt: orNull(text) }),
);

/** The options come as plain codes or as option records; the reader keeps what it can use. */
export const ONBOARDING_OPTIONS: AnswerSchema<OnboardingOptions> = v.pipe(
  v.unknown(),
  v.transform(normaliseOnboardingOptions),
);

const NOTIFICATION: AnswerSchema<AppNotification> = v.looseObject({
  id: text,
  type: text,
  readAt: orNull(text),
  createdAt: text,
  payload: v.nullish(
    v.looseObject({
      title: maybe(text),
      body: maybe(text),
      footer: maybe(text),
      count: maybe(v.number()),
      profileId: maybe(text),
      vocabularyId: maybe(text),
      lemmas: maybe(v.array(text)),
      sourceHost: maybe(text),
      sourcePlatform: maybe(text),
      sourceTitle: maybe(text),
    }),
    () => ({}),
  ),
});

export const NOTIFICATION_LIST: AnswerSchema<AppNotificationList> = v.looseObject({
  notifications: optionalList(NOTIFICATION),
  unreadCount: v.number(),
});

export const CAPTURE_KEYS: AnswerSchema<CaptureKey[]> = list(
  v.looseObject({ id: text, label: text, lastUsedAt: orNull(text), revokedAt: orNull(text) }),
);

/** The claimed key's label: the screen says the browser is connected only from an answer that names it. */
export const CLAIMED_KEY = v.pipe(
  v.looseObject({ label: text }),
  v.transform((answer) => answer.label),
);

const DEVICE_TYPES: readonly string[] = ['mobile', 'tablet', 'desktop', 'unknown'] satisfies readonly DeviceType[];
/** A kind of device this version does not know is shown as an unknown device. */
const DEVICE_TYPE = v.pipe(
  v.nullish(v.string(), 'unknown'),
  v.transform((type): DeviceType => (DEVICE_TYPES.includes(type) ? (type as DeviceType) : 'unknown')),
);
/** What the service could not tell about a device reads as empty; screens name it "unknown". */
const deviceText = orDefault(text, '');

export const DEVICE_SESSIONS: AnswerSchema<DeviceSession[]> = list(
  v.looseObject({
    sessionId: text,
    deviceName: deviceText,
    deviceType: DEVICE_TYPE,
    osName: deviceText,
    osVersion: deviceText,
    ipAddress: deviceText,
    isCurrent: bool,
    lastActiveAt: text,
  }),
);

export const LOGIN_HISTORY: AnswerSchema<LoginHistoryEntry[]> = list(
  v.looseObject({
    id: text,
    occurredAt: text,
    status: known(['success', 'failed', 'suspicious']),
    deviceName: deviceText,
    deviceType: DEVICE_TYPE,
    osName: deviceText,
    osVersion: deviceText,
    ipAddress: deviceText,
    isCurrentSession: bool,
  }),
);

/** How many sessions ended; an answer without the count reads as 0. */
export const REVOKED_COUNT = v.pipe(
  maybe(v.looseObject({ revokedCount: maybe(v.number()) })),
  v.transform((answer) => answer?.revokedCount ?? 0),
);

/** The display name the service stored, if it says. */
export const DISPLAY_NAME = v.pipe(
  maybe(v.looseObject({ displayName: maybe(text) })),
  v.transform((answer) => answer?.displayName),
);
