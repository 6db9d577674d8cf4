import type { PhraseListFilters } from './types';

/** Profile-dependent keys carry the active learning profile's id second. */
export type ProfileKey = string | null;

export const PHRASEBOOK_QUERY_KEY = ['user-phrases'] as const;
export const PHRASE_LOG_QUERY_KEY = ['phrase-log'] as const;
/** The review queue holds saved phrases too, so saving or deleting one refreshes it. */
export const PRACTICE_QUEUE_QUERY_KEY = ['practice-queue'] as const;

export const phraseKeys = {
  list: (profile: ProfileKey, filters: PhraseListFilters) =>
    [
      ...PHRASEBOOK_QUERY_KEY,
      profile,
      { fn: filters.fn, register: filters.register, kind: filters.kind, search: filters.search },
    ] as const,
  detail: (id: string) => [...PHRASEBOOK_QUERY_KEY, 'detail', id] as const,
  log: (profile: ProfileKey, id: string) => [...PHRASE_LOG_QUERY_KEY, profile, id] as const,
};
