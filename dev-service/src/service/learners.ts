// In-memory learner data, seeded from the fixtures the first time a learner calls.
import { randomUUID } from 'node:crypto';
import { buildCollection } from '../fixtures/collection.ts';
import { LEXICON, savedAnalysis, type Analysis } from '../fixtures/lexicon.ts';
import { emptyExerciseStats, plainExerciseStats, richChallenges, richExerciseStats, richVocabulary } from '../fixtures/overviewLearners.ts';
import type { TestUser } from '../identity/users.ts';
import type { PersistentState } from '../persistence/registry.ts';

export interface LearningProfile {
  id: string;
  targetLanguage: string;
  isDefault: boolean;
  archivedAt: string | null;
}

export interface UserVocabulary {
  id: string;
  vocabularyId: string;
  profileId: string;
  createdAt: string;
  sourceUrl?: string;
  sourceHost?: string;
  sourcePlatform?: string;
  sourceTitle?: string;
  vocabulary: Partial<Analysis> | Record<string, unknown>;
}

/** A text field of an entry's analysis; entries added by hand may lack it or hold another shape. */
export function vocabularyText(entry: UserVocabulary, name: 'lemma' | 'definition'): string | undefined {
  const value: unknown = (entry.vocabulary as Record<string, unknown>)[name];
  return typeof value === 'string' ? value : undefined;
}

export interface DeviceSession {
  sessionId: string;
  deviceName: string;
  deviceType: string;
  osName: string;
  osVersion: string;
  ipAddress: string;
  isCurrent: boolean;
  lastActiveAt: string;
}

export interface Learner {
  preferences: Record<string, unknown>;
  profiles: LearningProfile[];
  vocabularies: UserVocabulary[];
  sessions: DeviceSession[];
  /** The practice figures answered as exercise statistics. */
  exerciseStats: Record<string, unknown>;
  /** Duels the learner sent. */
  challenges: Array<Record<string, unknown>>;
}

const DAY_MS = 24 * 60 * 60 * 1000;
const SEED_ENTRIES = 26;
const SEED_WORDS = [...LEXICON.filter((entry) => entry.language === 'en').map((entry) => entry.lemma), 'candid', 'meticulous', 'wary', 'nuance', 'tenuous', 'brisk', 'frugal', 'lucid', 'mellow', 'poignant', 'quaint', 'reticent', 'sparse', 'tacit', 'vivid', 'wistful', 'zealous', 'aloof', 'blunt', 'cogent', 'deft'];
const SOURCES = [
  { sourceUrl: 'https://www.bbc.co.uk/news/articles/1', sourceHost: 'www.bbc.co.uk', sourcePlatform: 'bbc', sourceTitle: 'BBC News' },
  { sourceUrl: 'https://en.wikipedia.org/wiki/Serendipity', sourceHost: 'en.wikipedia.org', sourcePlatform: 'wikipedia', sourceTitle: 'Wikipedia' },
  {},
];

const SEEN_TOURS = ['home-v4', 'statistics-v1', 'practices-v4', 'vocabulary-v4', 'vocabulary-detail-v1', 'profile-v2'] as const;

function defaultPreferences(user: TestUser, now: Date): Record<string, unknown> {
  return {
    onboardingCompletedAt: user.onboarded ? new Date(now.getTime() - 30 * DAY_MS).toISOString() : null,
    nativeLanguage: user.onboarded ? 'de' : undefined,
    targetLanguage: user.onboarded ? 'en' : undefined,
    appLanguage: 'system',
    themeMode: 'system',
    colorPalette: 'ink',
    fontSize: 'md',
    brandMark: 'ink',
    lookupSections: ['definition', 'translation', 'examples', 'synonyms', 'opposites', 'formality'],
    lookupGlass: 'frosted',
    helpGuideEnabled: true,
    // The general test users have seen every tour, so flows that land on a screen are not covered by one;
    // the overview fixtures start without any.
    completedTours: user.fixture ? [] : [...SEEN_TOURS],
    practiceModules: ['Flashcard', 'MultipleChoice', 'Cloze', 'Matching'],
    reminderFrequency: 'daily',
    practiceTime: '19:00',
    captureDigestMinutes: 0,
    captureNotificationLoudness: 'active',
    practiceRemindersEnabled: true,
    captureNotificationsEnabled: true,
    lockScreenPracticeEnabled: false,
    levelUpEnabled: true,
    weeklyReportEnabled: true,
    systemAnnouncementsEnabled: true,
  };
}

function seedVocabulary(profileId: string, now: Date): UserVocabulary[] {
  return Array.from({ length: SEED_ENTRIES }, (_, index) => {
    const word = SEED_WORDS[index % SEED_WORDS.length] ?? 'word';
    // The first three are from today; the rest go back one day each, newest first.
    const createdAt = new Date(now.getTime() - (index < 3 ? index * 60_000 : (index - 2) * DAY_MS));
    return {
      id: `uv-${String(index + 1).padStart(3, '0')}`,
      vocabularyId: `voc-${word}`,
      profileId,
      createdAt: createdAt.toISOString(),
      ...SOURCES[index % SOURCES.length],
      vocabulary: savedAnalysis(word),
    };
  });
}

function seedFor(user: TestUser, profileId: string, now: Date): UserVocabulary[] {
  if (user.fixture === 'rich') return richVocabulary(profileId, now);
  if (user.savedWords !== undefined) return buildCollection(profileId, user.savedWords, now);
  if (user.fixture === 'empty') return [];
  return seedVocabulary(profileId, now);
}

export class LearnerStore implements PersistentState<Record<string, Learner>> {
  private readonly learners = new Map<string, Learner>();

  snapshot(): Record<string, Learner> {
    return Object.fromEntries(this.learners);
  }

  restore(state: Record<string, Learner>): void {
    this.learners.clear();
    for (const [userId, learner] of Object.entries(state)) this.learners.set(userId, learner);
  }

  of(user: TestUser): Learner {
    let learner = this.learners.get(user.id);
    if (!learner) {
      const now = new Date();
      const profiles: LearningProfile[] = user.onboarded
        ? [{ id: `profile-${user.username}-en`, targetLanguage: 'en', isDefault: true, archivedAt: null }]
        : [];
      learner = {
        preferences: defaultPreferences(user, now),
        profiles,
        vocabularies: profiles[0] ? seedFor(user, profiles[0].id, now) : [],
        sessions: [],
        exerciseStats: user.fixture === 'rich' ? richExerciseStats(now) : user.fixture === 'empty' ? emptyExerciseStats() : plainExerciseStats(now),
        challenges: user.fixture === 'rich' ? richChallenges(now) : [],
      };
      this.learners.set(user.id, learner);
    }
    return learner;
  }

  /** Drops a learner's data: the next call seeds it again from the fixtures. */
  forget(user: TestUser): void {
    this.learners.delete(user.id);
  }

  /** Makes the profile of a target language the default one, creating it when missing and unparking it. */
  switchProfile(learner: Learner, targetLanguage: string): LearningProfile {
    let profile = learner.profiles.find((candidate) => candidate.targetLanguage === targetLanguage);
    if (!profile) {
      profile = { id: `profile-${randomUUID()}`, targetLanguage, isDefault: false, archivedAt: null };
      learner.profiles.push(profile);
    }
    profile.archivedAt = null;
    for (const candidate of learner.profiles) candidate.isDefault = candidate === profile;
    return profile;
  }

  activeProfile(learner: Learner): LearningProfile | undefined {
    return learner.profiles.find((profile) => profile.isDefault) ?? learner.profiles[0];
  }
}
