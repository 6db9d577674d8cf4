import { describe, expect, it } from 'vitest';
import { expiredDuelSessionIds, toCorrectCount, toDuelRecord, toDuelRow } from './duelRows';
import { makeChallenge as challenge } from './challenge.testing';
import type { Challenge } from './types';

describe('duel rows', () => {
  it.each([
    ['you ahead', { opponents: [{ displayName: 'Bo', score: 70 }] }, { outcome: 'won', yourCorrect: 8, theirCorrect: 7 }],
    ['level', { opponents: [{ displayName: 'Bo', score: 80 }] }, { outcome: 'drew' }],
    ['behind', { opponents: [{ displayName: 'Bo', score: 90 }] }, { outcome: 'lost' }],
    ['opponent without a score', { opponents: [{ displayName: 'Bo', score: null }] }, { outcome: 'waiting', theirCorrect: null }],
    ['you without a score', { yourScore: null, opponents: [{ displayName: 'Bo', score: 50 }] }, { outcome: 'waiting', yourCorrect: null }],
    ['no opponent yet', {}, { outcome: 'waiting', opponentName: null, theirCorrect: null }],
    ['no opponent and expired', { isExpired: true }, { outcome: 'noShow' }],
    ['an expired duel someone answered', { isExpired: true, opponents: [{ displayName: 'Bo', score: 10 }] }, { outcome: 'won' }],
    [
      'three opponents: the first decides',
      { opponents: [{ displayName: 'Bo', score: 90 }, { displayName: 'Cy', score: 10 }, { displayName: 'Di', score: 0 }] },
      { outcome: 'lost', opponentName: 'Bo', otherOpponentCount: 2 },
    ],
  ] as const)('%s', (_name, overrides, expected) => {
    expect(toDuelRow(challenge(overrides as Partial<Challenge>))).toMatchObject(expected);
  });

  it('keeps the sending time as an instant', () => {
    expect(toDuelRow(challenge()).createdAt.toISOString()).toBe('2026-06-10T10:00:00.000Z');
  });

  it.each([
    [33, 7, 2],
    [80, 10, 8],
    [null, 10, null],
    [undefined, 10, null],
    [Number.NaN, 10, null],
    [50, 0, 0],
  ])('a score of %s over %i questions is %s right', (score, items, correct) => {
    expect(toCorrectCount(score, items)).toBe(correct);
  });

  it('counts the record and the sessions whose invitation ran out', () => {
    const rows = [
      toDuelRow(challenge({ opponents: [{ displayName: 'a', score: 10 }] })),
      toDuelRow(challenge({ opponents: [{ displayName: 'b', score: 10 }] })),
      toDuelRow(challenge({ opponents: [{ displayName: 'c', score: 90 }] })),
      toDuelRow(challenge({ opponents: [{ displayName: 'd', score: 80 }] })),
      toDuelRow(challenge({ sourceExerciseSessionId: 'gone', isExpired: true })),
      toDuelRow(challenge({ sourceExerciseSessionId: 'open' })),
    ];
    expect(toDuelRecord(rows)).toEqual({ wins: 2, losses: 1 });
    expect([...expiredDuelSessionIds(rows)]).toEqual(['gone']);
  });
});
