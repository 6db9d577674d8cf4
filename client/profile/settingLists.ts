// Lists the settings sheets keep and save whole: lookup sections and practice modules.
import { LOOKUP_SECTIONS, type LookupSection } from '@/api/account';

export const DEFAULT_LOOKUP_SECTIONS: readonly LookupSection[] = ['definition', 'translation', 'examples'];

/** The stored sections that this client knows, in the fixed order; null when none remain. */
export function adoptLookupSections(stored: unknown): LookupSection[] | null {
  if (!Array.isArray(stored)) return null;
  const known = LOOKUP_SECTIONS.filter((key) => stored.includes(key));
  return known.length > 0 ? known : null;
}

/** Flips a section; the last enabled one cannot be turned off (null). Always in the fixed order. */
export function toggleLookupSection(enabled: readonly LookupSection[], key: LookupSection): LookupSection[] | null {
  const on = enabled.includes(key);
  if (on && enabled.length <= 1) return null;
  return LOOKUP_SECTIONS.filter((candidate) => (candidate === key ? !on : enabled.includes(candidate)));
}

export const PRACTICE_MODULES = [
  'Flashcard',
  'Cloze',
  'Hangman',
  'Collocation',
  'WordFamily',
  'Register',
  'SynonymOppositeMatch',
  'OddOneOut',
  'SentenceBuilder',
  'MultipleChoice',
  'LetterGrid',
  'ParaphrasePick',
] as const;
export type PracticeModule = (typeof PRACTICE_MODULES)[number];
export const MIN_PRACTICE_MODULES = 3;

function isPracticeModule(value: unknown): value is PracticeModule {
  return typeof value === 'string' && (PRACTICE_MODULES as readonly string[]).includes(value);
}

/** The stored modules in their stored order, unknown ones dropped; all twelve when fewer than three remain. */
export function adoptPracticeModules(stored: unknown): PracticeModule[] {
  const known = Array.isArray(stored) ? [...new Set(stored.filter(isPracticeModule))] : [];
  return known.length >= MIN_PRACTICE_MODULES ? known : [...PRACTICE_MODULES];
}

/** Removes a picked module or appends an unpicked one; null when it would leave fewer than three. */
export function togglePracticeModule(picked: readonly PracticeModule[], key: PracticeModule): PracticeModule[] | null {
  if (!picked.includes(key)) return [...picked, key];
  if (picked.length <= MIN_PRACTICE_MODULES) return null;
  return picked.filter((candidate) => candidate !== key);
}
