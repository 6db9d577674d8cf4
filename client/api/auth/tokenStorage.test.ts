import { beforeEach, describe, expect, it } from 'vitest';
import {
  clearTokens,
  getPendingAuth,
  getTokens,
  PENDING_AUTH_KEY,
  PENDING_AUTH_TTL_MS,
  setPendingAuth,
  setTokens,
} from './tokenStorage';

beforeEach(() => localStorage.clear());

describe('token storage', () => {
  it('writes present fields, removes absent ones and reads the session back', () => {
    setTokens({ accessToken: 'a', refreshToken: 'r', idToken: 'i', expiresAt: 123 });
    setTokens({ accessToken: 'a2', refreshToken: 'r2' });
    expect(localStorage.getItem('quillo_id_token')).toBeNull();
    expect(localStorage.getItem('quillo_expires_at')).toBeNull();
    expect(getTokens()).toEqual({ accessToken: 'a2', refreshToken: 'r2' });
    clearTokens();
    expect(getTokens()).toBeNull();
  });

  it('reads no session without an access token', () => {
    localStorage.setItem('quillo_refresh_token', 'r');
    expect(getTokens()).toBeNull();
  });
});

describe('PendingAuth', () => {
  const start = 1_700_000_000_000;

  it.each([
    ['just started', 0, true],
    ['29 minutes old', 29 * 60_000, true],
    ['exactly 30 minutes old', PENDING_AUTH_TTL_MS, true],
    ['31 minutes old', 31 * 60_000, false],
  ])('is %s → valid: %s', (_name, age, valid) => {
    setPendingAuth('verifier', start);
    expect(getPendingAuth(start + age)).toEqual(valid ? { codeVerifier: 'verifier', startedAt: start } : null);
    expect(localStorage.getItem(PENDING_AUTH_KEY) !== null).toBe(valid);
  });

  it.each([
    ['not JSON', '{oops'],
    ['without a code verifier', JSON.stringify({ startedAt: start })],
    ['JSON that is not an object', '42'],
  ])('reads nothing when stored %s', (_name, raw) => {
    localStorage.setItem(PENDING_AUTH_KEY, raw);
    expect(getPendingAuth(start)).toBeNull();
  });
});
