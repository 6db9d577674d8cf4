/** The active learning profile's id, where a key depends on it. */
export type ProfileKey = string | null;

export const DIALOGUE_QUERY_KEY = ['dialogues'] as const;

export const dialogueKeys = {
  themes: (profile: ProfileKey) => [...DIALOGUE_QUERY_KEY, 'themes', profile] as const,
  list: (profile: ProfileKey) => [...DIALOGUE_QUERY_KEY, 'list', profile] as const,
  detail: (id: string) => [...DIALOGUE_QUERY_KEY, 'detail', id] as const,
};

/** A pending dialogue is fetched again this often until it is ready or failed. */
export const DIALOGUE_POLL_MS = 4_000;
