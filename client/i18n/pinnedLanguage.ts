import { readStored, writeStored } from '@/stores/localStore';
import { isSupportedLanguage, type SupportedLanguage } from './languages';

export const APP_LANGUAGE_STORAGE_KEY = '@quillo/app-language';

export type PinnedLanguage = 'system' | SupportedLanguage;

/** The learner's pinned interface language; anything unknown or unreadable means "system". */
export function readPinnedLanguage(): PinnedLanguage {
  try {
    const stored = readStored(APP_LANGUAGE_STORAGE_KEY);
    return isSupportedLanguage(stored) ? stored : 'system';
  } catch {
    return 'system';
  }
}

export function writePinnedLanguage(value: PinnedLanguage): void {
  writeStored(APP_LANGUAGE_STORAGE_KEY, value);
}
