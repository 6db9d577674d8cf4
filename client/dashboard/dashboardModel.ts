// What the dashboard derives from the learner's numbers, recomputed on every render.
import type { ExerciseStats, Motivation, TodayVocabulary, VocabularyStats } from '@/api/vocabulary';
import { localizePartOfSpeech } from '@/design';
import { upperCaseIn } from '@/services/localeTag';
import { ownEntry } from '@/services/ownEntry';

export const DASHBOARD_DAY_INDEX_TO_LABEL = ['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'] as const;
export type DayKey = (typeof DASHBOARD_DAY_INDEX_TO_LABEL)[number];

export const DASHBOARD_SECTION_GAP = 20;
export const QUICK_PRACTICE_THRESHOLD = 5;
export const ROTATION_PERIOD_MS = 2600;
export const ADDED_TODAY_ROW_HEIGHT = 34;

export const FALLBACK_MOTIVATION_KEYS = [
  'topSection.emptyToday.consistency',
  'topSection.emptyToday.readDaily',
  'topSection.emptyToday.everyPage',
] as const;

export const EMPTY_TODAY_KEYS = ['topSection.emptyToday.none', ...FALLBACK_MOTIVATION_KEYS] as const;

export interface TopContext {
  code: string;
  label: string;
  count: number;
}

export interface WideLevel {
  code: string;
  count: number;
}

export interface DashboardValues {
  vocabularyCount: number;
  dueCount: number;
  settledCount: number;
  scheduledCount: number;
  todayCount: number;
  quickPracticeRemaining: number;
  /** Absent without statistics; an em dash when the service has no level yet. */
  levelBadge: string | undefined;
  narrowLevels: string[];
  wideLevels: WideLevel[];
  activeDays: string[];
  dayProgress: Record<string, number>;
  topContexts: TopContext[];
  motivationLines: string[];
  hasNoWords: boolean;
}

export interface DashboardSources {
  vocabularyStats: VocabularyStats | undefined;
  exerciseStats: ExerciseStats | undefined;
  todayWords: readonly TodayVocabulary[] | undefined;
  motivations: readonly Motivation[] | undefined;
  contextLabel: (code: string) => string;
  /** The three fallback lines, already translated. */
  fallbackMotivations: readonly string[];
}

const count = (value: number | null | undefined) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

/** Highest count first; equal counts keep the service's order. */
export function sortLevels<T extends { count: number }>(levels: readonly T[]): T[] {
  return [...levels].sort((a, b) => count(b.count) - count(a.count));
}

export function levelBadgeOf(stats: VocabularyStats | undefined): string | undefined {
  if (!stats) return undefined;
  const level = stats.vocabularyLevel;
  return level === null || level === undefined ? '—' : level;
}

export function dayKeyOf(index: number): string | undefined {
  return DASHBOARD_DAY_INDEX_TO_LABEL[index];
}

export function deriveDashboard(sources: DashboardSources): DashboardValues {
  const { vocabularyStats: vocabulary, exerciseStats: exercise } = sources;
  const bands = exercise?.memoryBands;
  const todayCount = sources.todayWords?.length ?? 0;
  const sortedLevels = sortLevels(vocabulary?.cefrDistribution ?? []).slice(0, 3);
  const dayProgress: Record<string, number> = {};
  (exercise?.weeklyProgress ?? []).forEach((value, index) => {
    const key = dayKeyOf(index);
    if (key) dayProgress[key] = count(value);
  });
  const motivationLines = (sources.motivations ?? []).map((motivation) => motivation.text).filter(Boolean);
  return {
    vocabularyCount: count(vocabulary?.totalWords),
    dueCount: count(exercise?.quickPracticeWordCount),
    settledCount: count(bands?.settled),
    scheduledCount: count(bands?.learning) + count(bands?.settling) + count(bands?.settled),
    todayCount,
    quickPracticeRemaining: Math.max(QUICK_PRACTICE_THRESHOLD - todayCount, 0),
    levelBadge: levelBadgeOf(vocabulary),
    narrowLevels: sortedLevels.map((level) => level.level.toUpperCase()),
    wideLevels: sortedLevels.map((level) => ({ code: level.level.toUpperCase(), count: count(level.count) })),
    activeDays: (exercise?.activeDaysThisWeek ?? []).flatMap((index) => dayKeyOf(index) ?? []),
    dayProgress,
    topContexts: (vocabulary?.contextDistribution ?? []).slice(0, 4).map((entry) => ({
      code: entry.context,
      label: sources.contextLabel(entry.context),
      count: count(entry.count),
    })),
    motivationLines: motivationLines.length > 0 ? motivationLines : [...sources.fallbackMotivations],
    hasNoWords: count(vocabulary?.totalWords) === 0,
  };
}

/** The message key of the greeting's first line, by the local hour. */
export function resolveGreetingKey(now: Date = new Date()): string {
  const hour = now.getHours();
  if (hour >= 5 && hour < 12) return 'overview.greetingMorning';
  if (hour >= 12 && hour < 18) return 'overview.greetingAfternoon';
  if (hour >= 18 && hour < 23) return 'overview.greetingEvening';
  return 'overview.welcome';
}

const SUNDAY_UTC = Date.UTC(2024, 0, 7);
const DAY_MS = 86_400_000;

/**
 * Short localised day labels for the week components; nothing when the platform cannot format
 * dates for the locale, in which case the components show the bare keys.
 */
export function buildWeekdayLabeller(locale: string): ((day: string) => string) | undefined {
  if (typeof Intl === 'undefined' || typeof Intl.DateTimeFormat !== 'function') return undefined;
  let format: Intl.DateTimeFormat;
  try {
    format = new Intl.DateTimeFormat(locale, { weekday: 'short', timeZone: 'UTC' });
  } catch {
    return undefined;
  }
  const labels = new Map<string, string>(
    DASHBOARD_DAY_INDEX_TO_LABEL.map((key, index) => [
      key,
      Array.from(format.format(new Date(SUNDAY_UTC + index * DAY_MS))).slice(0, 2).join(''),
    ]),
  );
  return (day) => labels.get(day) ?? day;
}

const ENGLISH_POS_ABBREVIATIONS: Readonly<Record<string, string>> = {
  adjective: 'ADJ',
  adverb: 'ADV',
  preposition: 'PREP',
  conjunction: 'CONJ',
  interjection: 'INTJ',
  pronoun: 'PRON',
  determiner: 'DET',
};

/** The tag at the right of a wide "Added Today" row: part of speech and level, upper-cased. */
export function addedTodayTag(word: Pick<TodayVocabulary, 'partOfSpeech' | 'cefrLevel' | 'language'>, interfaceLanguage: string): string {
  let abbreviation = '';
  if (word.partOfSpeech) {
    abbreviation =
      word.language && word.language !== 'en'
        ? (localizePartOfSpeech(word.language, word.partOfSpeech) ?? '')
        : (ownEntry(ENGLISH_POS_ABBREVIATIONS, word.partOfSpeech.toLowerCase()) ?? word.partOfSpeech);
  }
  return upperCaseIn([abbreviation, word.cefrLevel ?? ''].filter(Boolean).join(' · '), word.language || interfaceLanguage);
}

/** How many rows the wide list holds; 3 until it is measured. */
export function addedTodayCapacity(areaHeight: number | undefined): number {
  if (areaHeight === undefined) return 3;
  return Math.max(1, Math.floor(areaHeight / ADDED_TODAY_ROW_HEIGHT));
}

/** A word saved without a lemma still counts and still has a row: an em dash stands for its lemma. */
export const lemmaShown = (lemma: string) => (lemma.trim() === '' ? '—' : lemma);

/** The lemmas shown in the wide list; the last one carries "+k" for the words that do not fit. */
export function addedTodayRows<T extends { lemma: string }>(words: readonly T[], capacity: number): Array<T & { shownLemma: string }> {
  const shown = words.slice(0, capacity);
  const hidden = words.length - shown.length;
  return shown.map((word, index) => ({
    ...word,
    shownLemma: hidden > 0 && index === shown.length - 1 ? `${lemmaShown(word.lemma)}  +${hidden}` : lemmaShown(word.lemma),
  }));
}

/** Share of the ring drawn for the words saved today towards a quick practice. */
export function quickPracticeProgress(remaining: number): number {
  return Math.min(1, Math.max(0, (QUICK_PRACTICE_THRESHOLD - remaining) / QUICK_PRACTICE_THRESHOLD));
}

/** What the overview cards take of the derived values. */
export function overviewInputs(values: DashboardValues) {
  return { level: values.levelBadge, activeDays: values.activeDays, dayProgress: values.dayProgress };
}

/** What the statistics cards take of the derived values. */
export function statisticsInputs(values: DashboardValues) {
  const { vocabularyCount, dueCount, settledCount, scheduledCount } = values;
  return { vocabularyCount, dueCount, settledCount, scheduledCount };
}
