import { describe, expect, it } from 'vitest';
import { userFromAccessToken } from './claims';
import { unsignedJwt } from './testTokens';

describe('userFromAccessToken', () => {
  it.each([
    [
      'every claim',
      { sub: 'u1', email: 'a@x', given_name: 'Ada', family_name: 'Lovelace', name: 'Ada L.', preferred_username: 'ada', realm_access: { roles: ['learner', 7] } },
      { id: 'u1', email: 'a@x', name: 'Ada', username: 'ada', fullName: 'Ada L.', roles: ['learner'] },
    ],
    ['given and family names only', { sub: 'u2', given_name: 'Ada', family_name: 'Lovelace' }, { id: 'u2', name: 'Ada', fullName: 'Ada Lovelace', roles: [] }],
    ['name only', { sub: 'u3', name: 'Grace Hopper' }, { id: 'u3', name: 'Grace Hopper', fullName: 'Grace Hopper', roles: [] }],
    ['username only', { sub: 'u4', preferred_username: 'gh' }, { id: 'u4', name: 'gh', username: 'gh', roles: [] }],
  ])('derives the learner from %s', (_name, claims, user) => {
    expect(userFromAccessToken(unsignedJwt(claims))).toEqual(user);
  });

  it('answers null for a token that cannot be decoded', () => {
    expect(userFromAccessToken('not-a-jwt')).toBeNull();
  });
});
