import type { ExerciseType } from '../core';

export const LOOKUP_SECTIONS = ['definition', 'translation', 'examples', 'synonyms', 'opposites', 'formality'] as const;
export type LookupSection = (typeof LOOKUP_SECTIONS)[number];

export const LOOKUP_GLASS_LEVELS = ['solid', 'frosted', 'clear', 'vibrant'] as const;
export type LookupGlassLevel = (typeof LOOKUP_GLASS_LEVELS)[number];

export type ReminderFrequency = 'daily' | 'every2days' | 'weekly';
export type CaptureNotificationLoudness = 'active' | 'passive';

/** Every field may be missing from an answer; a PATCH sends any subset. */
export interface Preferences {
  onboardingCompletedAt?: string | null;
  nativeLanguage?: string;
  targetLanguage?: string;
  appLanguage?: string;
  deviceLocale?: string;
  timezone?: string;
  themeMode?: 'light' | 'dark' | 'system';
  colorPalette?: string;
  fontSize?: 'sm' | 'md' | 'lg';
  brandMark?: string;
  lookupSections?: LookupSection[];
  lookupGlass?: LookupGlassLevel;
  helpGuideEnabled?: boolean;
  completedTours?: string[];
  practiceModules?: ExerciseType[];
  reminderFrequency?: ReminderFrequency;
  practiceTime?: string;
  captureDigestMinutes?: number;
  captureNotificationLoudness?: CaptureNotificationLoudness;
  practiceRemindersEnabled?: boolean;
  captureNotificationsEnabled?: boolean;
  lockScreenPracticeEnabled?: boolean;
  levelUpEnabled?: boolean;
  weeklyReportEnabled?: boolean;
  systemAnnouncementsEnabled?: boolean;
}

export interface LearningProfile {
  id: string;
  targetLanguage: string;
  isDefault: boolean;
  archivedAt: string | null;
}

export interface OnboardingOption {
  code: string;
  labels: Record<string, string>;
}

export interface OnboardingOptions {
  nativeLanguages: OnboardingOption[];
  targetLanguages: OnboardingOption[];
  proficiencyLevels: OnboardingOption[];
  belowThresholdLevels: OnboardingOption[];
  purposes: OnboardingOption[];
  interests: OnboardingOption[];
  maxLearningPurposes?: number;
  maxInterestTopics?: number;
}

export interface OnboardingSubmission {
  country: string;
  nativeLanguage: string;
  targetLanguage: string;
  learningPurposes: string[];
  proficiencyLevel: string;
  leaderboardOptIn: boolean;
  timezone: string;
  colorPalette: string;
  belowThresholdAcknowledged?: true;
  interestTopics?: string[];
  examCode?: string;
  dailyGoalWords?: number;
  practiceTime?: string;
}

export type AppNotificationType =
  | 'practiceTime'
  | 'newWords'
  | 'levelUp'
  | 'weeklyReport'
  | 'leaderboardClosing'
  | 'wordAnalyzed'
  | 'wordsCaptured'
  | 'wordUnstudied'
  | 'appUpdate';

export interface AppNotification {
  id: string;
  /** A known type, or one the service added later (kept, shown generically). */
  type: AppNotificationType | (string & {});
  readAt: string | null;
  createdAt: string;
  payload: {
    title?: string;
    body?: string;
    footer?: string;
    count?: number;
    profileId?: string;
    vocabularyId?: string;
    lemmas?: string[];
    sourceHost?: string;
    sourcePlatform?: string;
    sourceTitle?: string;
  };
}

export interface AppNotificationList {
  notifications: AppNotification[];
  unreadCount: number;
}

export interface CaptureKey {
  id: string;
  label: string;
  lastUsedAt: string | null;
  revokedAt: string | null;
}

export type DeviceType = 'mobile' | 'tablet' | 'desktop' | 'unknown';

export interface DeviceSession {
  sessionId: string;
  deviceName: string;
  deviceType: DeviceType;
  osName: string;
  osVersion: string;
  ipAddress: string;
  isCurrent: boolean;
  lastActiveAt: string;
}

export interface SessionDeviceRegistration {
  deviceName?: string;
  deviceType?: DeviceType;
  osName?: string;
  osVersion?: string;
  appVersion?: string;
}

export interface LoginHistoryEntry {
  id: string;
  occurredAt: string;
  status: 'success' | 'failed' | 'suspicious';
  deviceName: string;
  deviceType: DeviceType;
  osName: string;
  osVersion: string;
  ipAddress: string;
  isCurrentSession: boolean;
}

export interface Feedback {
  sentiment: 'love' | 'good' | 'meh' | 'bad';
  category: 'general' | 'ui' | 'vocabulary' | 'practice' | 'performance' | 'feature';
  message: string;
}

export type ContentReport =
  | {
      targetType: 'vocabulary';
      targetId: string;
      targetSnapshot: { word: string; pronunciation?: string; level?: string };
      issueType: 'definition' | 'pronunciation' | 'example' | 'synonyms' | 'level' | 'other';
      description: string;
      suggestion?: string;
    }
  | {
      targetType: 'exercise_item';
      targetId: string;
      targetSnapshot: { exerciseType: string; promptExcerpt: string };
      issueType: 'question_incorrect' | 'answer_key_incorrect' | 'unclear_instructions' | 'technical_issue' | 'other';
      description: string;
      suggestion?: string;
    };
