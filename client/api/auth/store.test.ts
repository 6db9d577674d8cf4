import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { readAccessToken } from '../core/providers';
import { useAuthStore } from './store';
import { unsignedJwt } from './testTokens';
import { PENDING_AUTH_KEY, TOKEN_KEYS } from './tokenStorage';

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('session store', () => {
  it('hydrates a stored session and feeds the request pipeline its token', () => {
    const token = unsignedJwt({ sub: 'u1', given_name: 'Ada' });
    localStorage.setItem('quillo_access_token', token);
    localStorage.setItem('quillo_expires_at', '1700000000000');
    useAuthStore.getState().hydrate();
    expect(useAuthStore.getState()).toMatchObject({
      isLoading: false,
      isAuthenticated: true,
      user: { id: 'u1', name: 'Ada' },
      refreshToken: null,
      expiresAt: 1_700_000_000_000,
    });
    expect(readAccessToken()).toBe(token);
  });

  it('starts signed out, and not loading, when storage cannot be read', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    useAuthStore.getState().hydrate();
    expect(useAuthStore.getState()).toMatchObject({ isLoading: false, isAuthenticated: false });
    expect(warn).toHaveBeenCalledWith('[auth] token storage unreadable - continuing signed out');
  });

  it('treats a stored token that cannot be decoded as no session', () => {
    localStorage.setItem('quillo_access_token', 'garbage');
    useAuthStore.getState().hydrate();
    expect(useAuthStore.getState()).toMatchObject({ isLoading: false, isAuthenticated: false, accessToken: null });
  });

  it('clears the four token keys, noting when, but not the pending sign-in', () => {
    localStorage.setItem(PENDING_AUTH_KEY, '{"codeVerifier":"v","startedAt":1}');
    useAuthStore.getState().setSession({ accessToken: unsignedJwt({ sub: 'u1' }), refreshToken: 'r', idToken: 'i', expiresAt: 5 });
    useAuthStore.getState().clearSession();
    expect(Object.keys(localStorage).sort()).toEqual([PENDING_AUTH_KEY, TOKEN_KEYS.savedAt].sort());
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
  });
});
