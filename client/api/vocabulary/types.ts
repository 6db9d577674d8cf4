import type { Pagination } from '../core';
import type { QueuedBecause } from '../queues/storageStatus';

export interface VocabularyTranslation {
  translation?: string;
  definition?: string;
}

/** The service's analysis of a word; every field may be absent. */
export interface Vocabulary {
  language?: string;
  lemma?: string;
  partOfSpeech?: string;
  cefrLevel?: string;
  ipa?: string;
  stress?: string;
  gender?: string;
  articleForm?: string;
  pluralForm?: string;
  pluralArticleForm?: string;
  definition?: string;
  context?: string;
  sourceText?: string;
  formal?: boolean;
  informal?: boolean;
  synonyms?: string[];
  opposites?: string[];
  examples?: string[];
  translations?: Record<string, VocabularyTranslation>;
  /** Passed on unchanged when saving. */
  pronunciations?: unknown;
}

/** The result of a lookup is an analysis of the same shape. */
export type LexiconAnalysis = Vocabulary;

/** A word the learner saved. */
export interface UserVocabulary {
  id: string;
  vocabularyId: string;
  createdAt: string;
  sourceUrl?: string;
  sourceHost?: string;
  sourcePlatform?: string;
  sourceTitle?: string;
  vocabulary: Vocabulary;
}

export interface UserVocabularyPage {
  data: UserVocabulary[];
  pagination: Pagination;
}

/** Body of the streamed analysis. */
export interface LookupRequest {
  word: string;
  selectedText: string;
  profileId?: string;
}

export type CaptureSurface = 'desktop' | 'web';

export type SourcePlatform =
  | 'netflix'
  | 'youtube'
  | 'disney'
  | 'prime'
  | 'hbo'
  | 'appletv'
  | 'medium'
  | 'substack'
  | 'bbc'
  | 'wikipedia'
  | 'other';

export interface CaptureSource {
  captureSurface: CaptureSurface;
  sourceUrl?: string;
  sourceHost?: string;
  sourcePlatform?: SourcePlatform;
}

/** Body of POST /v1/vocabularies: the analysis fields, the profile and where the word was met. */
export interface CreateVocabularyPayload extends Vocabulary {
  profileId?: string;
  captureSource: CaptureSource;
}

export type SaveVocabularyResult =
  | { status: 'saved'; vocabulary: UserVocabulary }
  /**
   * Waiting in the offline queue as entry `entryId`: sent while the device was offline, or online
   * with its outcome unconfirmed.
   */
  | { status: 'queued'; cause: QueuedBecause; entryId: string };

export interface VocabularyStats {
  totalWords: number;
  addedThisWeek: number;
  addedThisMonth: number;
  avgPerDay: number;
  vocabularyLevel?: string;
  learnerTitle?: { code: string; cefrLevel: string };
  cefrDistribution: Array<{ level: string; count: number }>;
  contextDistribution: Array<{ context: string; count: number }>;
  sourceDistribution: Array<{ platform: string; count: number }>;
}

export interface ExerciseStats {
  overallAccuracy: number;
  currentStreak: number;
  rescuedCount: number;
  quickPracticeWordCount: number;
  nextDueAt: string | null;
  activeDaysThisWeek: number[];
  weeklyProgress: number[];
  memoryBands: { learning: number; settling: number; settled: number };
  accuracyByType: Array<{ type: string; correct: number; total: number }>;
  accuracyTrend: Array<{ correct: number; total: number }>;
}

export interface VocabularyContext {
  code: string;
  labels: Record<string, string>;
}

export interface Motivation {
  text: string;
}

/** Today's words, reduced to what the dashboard and quick practice show. */
export interface TodayVocabulary {
  id: string;
  lemma: string;
  partOfSpeech?: string;
  cefrLevel?: string;
  language?: string;
  definition?: string;
  ipa?: string;
  sourceText?: string;
  examples?: string[];
}
