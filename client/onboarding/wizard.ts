// The onboarding wizard's state and the rules over it, free of React so they can be tested
// as tables.
import type { OnboardingOptions, OnboardingSubmission } from '@/api/account';
import { DEFAULT_PALETTE, type PaletteKey } from '@/design';
import { countryOfLocale } from './countries';

export const STEP_COUNT = 8;
export const LAST_STEP = STEP_COUNT - 1;
export const DAILY_GOAL_OPTIONS = [3, 5, 10, 20] as const;
export const DEFAULT_MAX_LEARNING_PURPOSES = 2;
export const DEFAULT_MAX_INTEREST_TOPICS = 5;
export const EXAM_PURPOSE = 'exam';

export const RECEIPT_ROW_KEYS = ['country', 'language', 'targetLanguage', 'purpose', 'level', 'interests', 'rhythm'] as const;
export type ReceiptRowKey = (typeof RECEIPT_ROW_KEYS)[number];

export const RECEIPT_PLACEHOLDERS: Readonly<Record<ReceiptRowKey, string>> = {
  country: 'xxxxxxx',
  language: 'xxxxxxxxx',
  targetLanguage: 'xxxxxxxxxx',
  purpose: 'xxxx xxxxxxxx',
  level: 'xxx',
  interests: 'xxxxx xxxxxxx',
  rhythm: 'xxxxxxxx',
};

/** The receipt row of each step, by step index; the colour step has none. */
export const STEP_ROW_KEYS: readonly (ReceiptRowKey | null)[] = [...RECEIPT_ROW_KEYS, null];
/** Steps that offer "Skip": interests, rhythm and colour. */
export const SKIPPABLE_STEPS: ReadonlySet<number> = new Set([5, 6, 7]);

export interface WizardState {
  step: number;
  country: string | null;
  nativeLanguage: string | null;
  targetLanguage: string | null;
  purposes: string[];
  examCode: string;
  level: string | null;
  belowThresholdAcknowledged: boolean;
  interests: string[];
  dailyGoal: number | null;
  practiceTime: string | null;
  palette: PaletteKey;
  declined: ReceiptRowKey[];
}

/** What the rules read besides the state: the service's options and the device. */
export interface WizardContext {
  options: OnboardingOptions;
  interfaceLanguage: string;
  timezone: string;
}

export function initialWizardState(deviceLocale: string | null | undefined): WizardState {
  return {
    step: 0,
    country: countryOfLocale(deviceLocale),
    nativeLanguage: null,
    targetLanguage: null,
    purposes: [],
    examCode: '',
    level: null,
    belowThresholdAcknowledged: false,
    interests: [],
    dailyGoal: null,
    practiceTime: null,
    palette: DEFAULT_PALETTE,
    declined: [],
  };
}

const codesOf = (list: OnboardingOptions['nativeLanguages']) => list.map((option) => option.code);

export function maxPurposes(options: OnboardingOptions): number {
  return options.maxLearningPurposes ?? DEFAULT_MAX_LEARNING_PURPOSES;
}

export function maxInterests(options: OnboardingOptions): number {
  return options.maxInterestTopics ?? DEFAULT_MAX_INTEREST_TOPICS;
}

/** The chosen first language, else the interface language when offered, else English when offered. */
export function shownNativeLanguage(state: WizardState, context: WizardContext): string | null {
  if (state.nativeLanguage) return state.nativeLanguage;
  const offered = codesOf(context.options.nativeLanguages);
  if (offered.includes(context.interfaceLanguage)) return context.interfaceLanguage;
  return offered.includes('en') ? 'en' : null;
}

export function submittedTargetLanguage(state: WizardState, options: OnboardingOptions): string {
  return state.targetLanguage ?? options.targetLanguages[0]?.code ?? 'en';
}

export function isBelowThreshold(level: string | null, options: OnboardingOptions): boolean {
  return level !== null && codesOf(options.belowThresholdLevels).includes(level);
}

/** Removes a present code, else appends it while the list is under its maximum. */
export function toggleLimited(list: readonly string[], code: string, max: number): string[] {
  if (list.includes(code)) return list.filter((entry) => entry !== code);
  return list.length >= max ? [...list] : [...list, code];
}

export function withLevel(state: WizardState, level: string): WizardState {
  return level === state.level ? state : { ...state, level, belowThresholdAcknowledged: false };
}

export function canContinue(state: WizardState, context: WizardContext, step = state.step): boolean {
  switch (step) {
    case 0:
      return state.country !== null;
    case 1:
      return shownNativeLanguage(state, context) !== null;
    case 2:
      return state.targetLanguage !== null;
    case 3:
      return state.purposes.length > 0;
    case 4:
      return state.level !== null && (!isBelowThreshold(state.level, context.options) || state.belowThresholdAcknowledged);
    default:
      return true;
  }
}

/** The first step whose answer the submission needs and lacks, or null when nothing is missing. */
export function firstMissingStep(state: WizardState, context: WizardContext): number | null {
  if (state.country === null) return 0;
  if (shownNativeLanguage(state, context) === null) return 1;
  if (state.targetLanguage === null) return 2;
  if (state.purposes.length === 0) return 3;
  if (state.level === null) return 4;
  return null;
}

/**
 * The body of POST /v1/onboarding, its fields in the service's documented order. Declined
 * steps are left out, and a skipped colour step sends the default palette.
 */
export function buildSubmission(state: WizardState, context: WizardContext, colourSkipped = false): OnboardingSubmission {
  const exam = state.examCode.trim().toLowerCase();
  const interests = state.declined.includes('interests') ? [] : state.interests;
  const rhythmDeclined = state.declined.includes('rhythm');
  return {
    country: state.country ?? '',
    nativeLanguage: shownNativeLanguage(state, context) ?? '',
    targetLanguage: submittedTargetLanguage(state, context.options),
    learningPurposes: [...state.purposes],
    proficiencyLevel: state.level ?? '',
    leaderboardOptIn: false,
    timezone: context.timezone || 'UTC',
    ...(state.belowThresholdAcknowledged ? { belowThresholdAcknowledged: true as const } : {}),
    ...(interests.length > 0 ? { interestTopics: [...interests] } : {}),
    ...(exam !== '' ? { examCode: exam } : {}),
    ...(!rhythmDeclined && state.dailyGoal !== null ? { dailyGoalWords: state.dailyGoal } : {}),
    ...(!rhythmDeclined && state.practiceTime !== null ? { practiceTime: state.practiceTime } : {}),
    colorPalette: colourSkipped ? DEFAULT_PALETTE : state.palette,
  };
}

export interface ReceiptRow {
  key: ReceiptRowKey;
  value: string | null;
  isDeclined: boolean;
}

/** Texts the receipt needs from the message tables and the option labels. */
export interface ReceiptTexts {
  countryLabel: (code: string) => string | null;
  languageName: (code: string) => string;
  purposeLabel: (code: string) => string;
  interestLabel: (code: string) => string;
  words: (count: number) => string;
  separator: string;
}

export function receiptRows(state: WizardState, context: WizardContext, texts: ReceiptTexts): ReceiptRow[] {
  const joined = (values: string[]) => (values.length > 0 ? values.join(texts.separator) : null);
  const native = shownNativeLanguage(state, context);
  const rhythm = [
    state.dailyGoal !== null ? texts.words(state.dailyGoal) : null,
    state.practiceTime,
  ].filter((value): value is string => value !== null);
  const values: Record<ReceiptRowKey, string | null> = {
    country: state.country ? texts.countryLabel(state.country) : null,
    language: native ? texts.languageName(native) : null,
    targetLanguage: state.targetLanguage ? texts.languageName(state.targetLanguage) : null,
    purpose: joined(state.purposes.map(texts.purposeLabel)),
    level: state.level ? state.level.toUpperCase() : null,
    interests: joined(state.interests.map(texts.interestLabel)),
    rhythm: joined(rhythm),
  };
  // A declined row shows no value, though its answers are kept for a change of mind.
  return RECEIPT_ROW_KEYS.map((key) => {
    const isDeclined = state.declined.includes(key);
    return { key, value: isDeclined ? null : values[key], isDeclined };
  });
}

/** Rows still to fill: no value and not skipped. */
export function remainingRows(rows: readonly ReceiptRow[]): number {
  return rows.filter((row) => row.value === null && !row.isDeclined).length;
}

/**
 * Skip: the step's row is marked declined and nothing else changes, so going back and
 * answering again brings the earlier answers back (`answerStep`).
 */
export function declineStep(state: WizardState): WizardState {
  const key = STEP_ROW_KEYS[state.step];
  if (!key || state.declined.includes(key)) return state;
  return { ...state, declined: [...state.declined, key] };
}

/** An answer on the current step; a step skipped before counts again once answered. */
export function answerStep(state: WizardState, patch: Partial<WizardState>): WizardState {
  const key = STEP_ROW_KEYS[state.step];
  return { ...state, ...patch, declined: key ? state.declined.filter((entry) => entry !== key) : state.declined };
}
