import { describe, expect, it } from 'vitest';
import type { ExerciseSession } from '@/api/practice';
import { chooseRoute, type RouteInputs } from './routeChoice';

const session = (status: ExerciseSession['status']): ExerciseSession => ({ id: 's1', status, items: [] });
const base: RouteInputs = { id: 's1', session: undefined, sessionFailed: false, seenUnfinished: false, challenge: { isLoading: false, data: undefined } };
const challenge = { token: 'tok', sourceExerciseSessionId: 's1', createdAt: '', itemCount: 1, isExpired: false, yourScore: 1, opponents: [] };

describe('what the practice route shows', () => {
  it.each([
    ['no id', { id: '' }, 'notFound'],
    ['loading', {}, 'loading'],
    ['failed without data', { sessionFailed: true }, 'error'],
    ['a failed refetch keeps the running session', { sessionFailed: true, session: session('InProgress') }, 'runner'],
    ['ready', { session: session('Ready') }, 'runner'],
    ['pending', { session: session('Pending') }, 'preparing'],
    ['generating', { session: session('Generating') }, 'preparing'],
    ['expired', { session: session('Expired') }, 'expired'],
    ['in progress', { session: session('InProgress') }, 'runner'],
    ['a status this version does not know', { session: session('Paused') }, 'unknownStatus'],
    ['an unknown status named like a built-in member', { session: session('constructor') }, 'unknownStatus'],
    ['an unknown status after the learner saw it running', { session: session('Paused'), seenUnfinished: true }, 'unknownStatus'],
    ['completed on arrival, duel still loading', { session: session('Completed'), challenge: { isLoading: true, data: undefined } }, 'loading'],
    ['completed on arrival without a duel', { session: session('Completed'), challenge: { isLoading: false, data: null } }, 'storedResult'],
    ['completed during the visit', { session: session('Completed'), seenUnfinished: true }, 'runner'],
  ] satisfies Array<[string, Partial<RouteInputs>, string]>)('%s', (_case, inputs, kind) => {
    expect(chooseRoute({ ...base, ...inputs }).kind).toBe(kind);
  });

  it('shows the duel result when a duel was sent from the finished session', () => {
    expect(chooseRoute({ ...base, session: session('Completed'), challenge: { isLoading: false, data: challenge } })).toEqual({ kind: 'duel', token: 'tok' });
  });
});
