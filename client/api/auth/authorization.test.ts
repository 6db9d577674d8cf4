// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  parseAuthReturn,
  prepareAuthorizationRequest,
  registrationUrlOf,
  uiLocalesFor,
  withProviderHint,
  type PreparedAuthRequest,
} from './authorization';
import type { AuthorizationServer } from './oidc';

const as: AuthorizationServer = {
  issuer: 'https://id.example/realms/quillo',
  authorization_endpoint: 'https://id.example/realms/quillo/protocol/openid-connect/auth',
};

describe('authorization request', () => {
  it('carries the eight parameters, with S256 PKCE and the scopes in order', async () => {
    const prepared = await prepareAuthorizationRequest(as, 'quillo://callback', 'de');
    const url = new URL(prepared.authorizationUrl);
    expect([...url.searchParams.keys()]).toEqual([
      'code_challenge', 'ui_locales', 'code_challenge_method', 'redirect_uri', 'client_id', 'response_type', 'state', 'scope',
    ]);
    expect(Object.fromEntries(url.searchParams)).toMatchObject({
      ui_locales: 'de',
      code_challenge_method: 'S256',
      redirect_uri: 'quillo://callback',
      client_id: 'quillo-mobile',
      response_type: 'code',
      state: prepared.state,
      scope: 'openid profile email offline_access',
    });
    const again = await prepareAuthorizationRequest(as, 'quillo://callback', 'de');
    expect(again.state).not.toBe(prepared.state);
    expect(again.codeVerifier).not.toBe(prepared.codeVerifier);
  });

  it.each([['zh', 'zh-CN'], ['en', 'en'], ['pt', 'pt'], ['zh-TW', 'zh-TW']])('sends ui_locales %s as %s', (language, expected) => {
    expect(uiLocalesFor(language)).toBe(expected);
  });

  it('adds the provider hint after "&" (or "?") and derives the registration page', () => {
    expect(withProviderHint('https://id/auth?a=1', 'google apps')).toBe('https://id/auth?a=1&kc_idp_hint=google%20apps');
    expect(withProviderHint('https://id/auth', 'apple')).toBe('https://id/auth?kc_idp_hint=apple');
    expect(registrationUrlOf(`${as.authorization_endpoint}?x=1`)).toBe('https://id.example/realms/quillo/protocol/openid-connect/registrations?x=1');
  });
});

describe('parseAuthReturn', () => {
  const prepared: PreparedAuthRequest = { state: 's1', codeVerifier: 'v', redirectUri: 'quillo://callback', authorizationUrl: '' };

  it.each([
    ['another URL', 'quillo://settings?state=s1&code=c', null],
    ['a wrong state', 'quillo://callback?state=old&code=c', { type: 'error', error: 'state_mismatch' }],
    ['a wrong state with an error', 'quillo://callback?state=old&error=access_denied', { type: 'error', error: 'state_mismatch' }],
    ['an error with the right state', 'quillo://callback?state=s1&error=access_denied', { type: 'error', error: 'access_denied' }],
  ])('reads %s', async (_name, url, expected) => {
    const result = await parseAuthReturn(as, url, prepared);
    if (expected === null) expect(result).toBeNull();
    else expect(result).toMatchObject(expected);
  });

  it('reads a success with its code', async () => {
    const result = await parseAuthReturn(as, 'quillo://callback?state=s1&code=abc', prepared);
    expect(result?.type).toBe('success');
    expect(result?.type === 'success' && result.params.get('code')).toBe('abc');
  });
});
