import { INTERFACE_LOCALE_FALLBACK, isSupportedLanguage, type SupportedLanguage } from './languages';
import type { PinnedLanguage } from './pinnedLanguage';

/** The first of the system's preferred languages that the interface speaks, else English. */
export function resolveDeviceLocale(preferred: readonly string[] = systemLanguages()): SupportedLanguage {
  for (const tag of preferred) {
    const code = tag.split(/[-_]/)[0]?.toLowerCase();
    if (isSupportedLanguage(code)) return code;
  }
  return INTERFACE_LOCALE_FALLBACK;
}

function systemLanguages(): readonly string[] {
  if (typeof navigator === 'undefined') return [];
  if (navigator.languages && navigator.languages.length > 0) return navigator.languages;
  return navigator.language ? [navigator.language] : [];
}

export function resolveAppLocale(pinned: PinnedLanguage): SupportedLanguage {
  return pinned === 'system' ? resolveDeviceLocale() : pinned;
}

/** The language fields of the service's preferences that choose the interface language. */
export interface InterfaceLanguagePreferences {
  appLanguage?: string | null;
  deviceLocale?: string | null;
  nativeLanguage?: string | null;
  targetLanguage?: string | null;
}

export function resolveInterfaceLocale(preferences: InterfaceLanguagePreferences): string {
  const target = preferences.targetLanguage || 'en';
  const appLanguage = preferences.appLanguage ?? '';
  if (appLanguage === 'target') return target;
  if (appLanguage === 'native') return preferences.nativeLanguage || target;
  if (appLanguage !== '' && appLanguage !== 'system') return appLanguage;
  return preferences.deviceLocale || target;
}

export function resolveSupportedInterfaceLocale(
  preferences: InterfaceLanguagePreferences,
  supported: readonly string[],
): string | undefined {
  const resolved = resolveInterfaceLocale(preferences);
  if (supported.includes(resolved)) return resolved;
  if (supported.includes('en')) return 'en';
  return supported[0];
}
