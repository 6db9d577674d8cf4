import type { Challenge } from './types';

/** A sent challenge for tests: ten questions, you at 80 %, nobody answered yet. */
export function makeChallenge(overrides: Partial<Challenge> = {}): Challenge {
  return {
    token: 'tok',
    sourceExerciseSessionId: 's1',
    createdAt: '2026-06-10T10:00:00Z',
    itemCount: 10,
    isExpired: false,
    yourScore: 80,
    opponents: [],
    ...overrides,
  };
}
