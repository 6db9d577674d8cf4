import type { ProfileKey } from '../vocabulary/keys';

export const PRACTICE_QUEUE_QUERY_KEY = ['practice-queue'] as const;
export const PRACTICE_WORDS_QUERY_KEY = ['practice-words'] as const;
export const PRACTICE_SESSIONS_QUERY_KEY = ['practice-sessions'] as const;
export const PRACTICE_SESSION_QUERY_KEY = ['practice-session'] as const;
export const CHALLENGE_FOR_SESSION_QUERY_KEY = ['challenge-for-session'] as const;
export const SENT_CHALLENGES_QUERY_KEY = ['sent-challenges'] as const;

export const practiceKeys = {
  queue: (profile: ProfileKey) => [...PRACTICE_QUEUE_QUERY_KEY, profile] as const,
  words: (profile: ProfileKey, group: string, limit: number) => [...PRACTICE_WORDS_QUERY_KEY, profile, group, limit] as const,
  list: (profile: ProfileKey, filters: Readonly<Record<string, unknown>>) =>
    [...PRACTICE_SESSIONS_QUERY_KEY, profile, filters] as const,
  session: (profile: ProfileKey, sessionId: string) => [...PRACTICE_SESSION_QUERY_KEY, profile, sessionId] as const,
  challengeForSession: (sessionId: string) => [...CHALLENGE_FOR_SESSION_QUERY_KEY, sessionId] as const,
  sentChallenges: (limit: number) => [...SENT_CHALLENGES_QUERY_KEY, limit] as const,
};
