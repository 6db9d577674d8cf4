import type { OnboardingOption, OnboardingOptions } from './types';

const OPTION_LISTS = [
  'nativeLanguages',
  'targetLanguages',
  'proficiencyLevels',
  'belowThresholdLevels',
  'purposes',
  'interests',
] as const;

function toOption(entry: unknown): OnboardingOption | null {
  if (typeof entry === 'string') return entry === '' ? null : { code: entry, labels: {} };
  if (typeof entry !== 'object' || entry === null) return null;
  const { code, labels } = entry as { code?: unknown; labels?: unknown };
  if (typeof code !== 'string' || code === '') return null;
  const texts: Record<string, string> = {};
  if (typeof labels === 'object' && labels !== null) {
    for (const [language, text] of Object.entries(labels)) if (typeof text === 'string') texts[language] = text;
  }
  return { code, labels: texts };
}

function positiveCount(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isInteger(value) && value > 0 ? value : undefined;
}

/**
 * The service sends its option lists either as plain codes or as option records; every reader
 * gets option records, with entries of neither shape dropped.
 */
export function normaliseOnboardingOptions(raw: unknown): OnboardingOptions {
  const source = (typeof raw === 'object' && raw !== null ? raw : {}) as Record<string, unknown>;
  const lists = Object.fromEntries(
    OPTION_LISTS.map((key) => {
      const list = source[key];
      const options = Array.isArray(list) ? list.map(toOption).filter((option) => option !== null) : [];
      return [key, options];
    }),
  ) as Pick<OnboardingOptions, (typeof OPTION_LISTS)[number]>;
  return {
    ...lists,
    maxLearningPurposes: positiveCount(source.maxLearningPurposes),
    maxInterestTopics: positiveCount(source.maxInterestTopics),
  };
}
