import { beforeEach, describe, expect, it } from 'vitest';
import { readSessionLearner } from '../core/providers';
import { watchLearnerSession } from './learnerSession';
import { useAuthStore } from './store';
import { unsignedJwt } from './testTokens';

const sessionOf = (sub: string) => ({ accessToken: unsignedJwt({ sub }), refreshToken: `refresh-${sub}` });

beforeEach(() => {
  localStorage.clear();
  useAuthStore.getState().setSession(sessionOf('ada'));
});

describe('the session deferred work runs under', () => {
  it.each([
    { change: 'a refreshed token of the same learner', next: () => useAuthStore.getState().setSession(sessionOf('ada')), ends: false },
    { change: 'a sign-out', next: () => useAuthStore.getState().clearSession(), ends: true },
    { change: 'another learner signing in', next: () => useAuthStore.getState().setSession(sessionOf('bo')), ends: true },
    { change: "another page's sign-out taken on", next: () => useAuthStore.getState().adoptSession({ session: null, savedAt: Date.now() }), ends: true },
  ])('ends at once on $change: $ends', ({ next, ends }) => {
    const session = watchLearnerSession('ada');
    expect(readSessionLearner()).toBe('ada');
    next();
    expect(session.signal.aborted).toBe(ends);
    session.end();
  });

  it('is ended from the start for a learner who is not signed in', () => {
    expect(watchLearnerSession('bo').signal.aborted).toBe(true);
  });
});
