export const SUPPORTED_LANGUAGES = ['en', 'tr', 'de', 'es', 'fr', 'it', 'ja', 'pt', 'ru', 'zh'] as const;
export type SupportedLanguage = (typeof SUPPORTED_LANGUAGES)[number];

export const INTERFACE_LOCALE_FALLBACK: SupportedLanguage = 'en';

export const NAMESPACES = [
  'auth',
  'common',
  'dashboard',
  'errors',
  'onboarding',
  'practices',
  'profile',
  'share',
  'dialogues',
  'phrasebook',
  'statistics',
  'vocabulary',
] as const;
export type Namespace = (typeof NAMESPACES)[number];

/**
 * Namespaces no window's first screen shows: their tables are a chunk of their own per language,
 * fetched with the screens that show them (and prefetched after the first screen).
 */
export const LATER_NAMESPACES: readonly Namespace[] = ['dialogues', 'phrasebook', 'practices', 'profile', 'statistics', 'vocabulary'];

export const DEFAULT_NAMESPACE: Namespace = 'common';

export function isSupportedLanguage(value: unknown): value is SupportedLanguage {
  return typeof value === 'string' && (SUPPORTED_LANGUAGES as readonly string[]).includes(value);
}
