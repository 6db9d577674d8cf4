import { createRemoteJWKSet, decodeJwt, jwtVerify } from 'jose';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DEFAULT_REFRESH_REUSE_GRACE_SECONDS } from '../src/identity/refreshReuse.ts';
import { authorize, CookieJar, login, tokenRequest, type TokenAnswer } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

let standIn: RunningStandIn;
beforeAll(async () => {
  standIn = await startStandIn();
});
afterAll(async () => {
  await standIn?.stop();
});

const ada = () => ({ issuer: standIn.issuer, email: 'ada@quillo.test', password: 'quillo-test' });

describe('identity provider', () => {
  it('publishes discovery with the realm routes', async () => {
    const discovery = await (await fetch(`${standIn.issuer}/.well-known/openid-configuration`)).json();
    expect(discovery).toMatchObject({
      issuer: standIn.issuer,
      authorization_endpoint: `${standIn.issuer}/protocol/openid-connect/auth`,
      token_endpoint: `${standIn.issuer}/protocol/openid-connect/token`,
      revocation_endpoint: `${standIn.issuer}/protocol/openid-connect/revoke`,
      end_session_endpoint: `${standIn.issuer}/protocol/openid-connect/logout`,
      jwks_uri: `${standIn.issuer}/protocol/openid-connect/certs`,
      userinfo_endpoint: `${standIn.issuer}/protocol/openid-connect/userinfo`,
    });
  });

  it('signs in with PKCE to the app scheme and issues verifiable JWT access tokens with the profile claims', async () => {
    const tokens = await login(ada());
    expect(tokens.refresh_token).toBeTruthy();
    expect(tokens.id_token).toBeTruthy();
    const keys = createRemoteJWKSet(new URL(`${standIn.issuer}/protocol/openid-connect/certs`));
    const { payload } = await jwtVerify(tokens.access_token, keys, { issuer: standIn.issuer });
    expect(payload).toMatchObject({
      email: 'ada@quillo.test',
      given_name: 'Ada',
      family_name: 'Lovelace',
      name: 'Ada Lovelace',
      preferred_username: 'ada',
      realm_access: { roles: ['learner'] },
    });
    expect(typeof payload.sub).toBe('string');
  });

  it('accepts the browser origin callback and tolerates kc_idp_hint', async () => {
    const { returnUrl, state, pages } = await authorize({
      ...ada(),
      redirectUri: 'http://localhost:5173/callback',
      extraParams: { kc_idp_hint: 'google', ui_locales: 'zh-CN' },
    });
    const url = new URL(returnUrl);
    expect(pages[0]).toContain('Provider "google" is not available here');
    expect(url.origin + url.pathname).toBe('http://localhost:5173/callback');
    expect(url.searchParams.get('state')).toBe(state);
    expect(url.searchParams.get('code')).toBeTruthy();
  });

  it('refuses an unregistered redirect and a request without PKCE', async () => {
    await expect(authorize({ ...ada(), redirectUri: 'https://evil.example/callback' })).rejects.toThrow(/unexpected page \(400\)/);
    const url = new URL(`${standIn.issuer}/protocol/openid-connect/auth`);
    url.search = new URLSearchParams({ client_id: 'quillo-mobile', response_type: 'code', redirect_uri: 'quillo://callback', scope: 'openid' }).toString();
    const response = await fetch(url, { redirect: 'manual' });
    expect(new URL(response.headers.get('location') ?? '').searchParams.get('error')).toBe('invalid_request');
  });

  it('asked with prompt=login, asks who signs in though another learner is signed in there, and still grants offline access', async () => {
    const jar = new CookieJar();
    await login({ ...ada(), jar });
    // The provider's session holds: a plain request comes back for Ada without a form.
    expect((await authorize({ ...ada(), jar })).pages).toEqual([]);
    const asked = await authorize({ issuer: standIn.issuer, email: 'new@quillo.test', password: 'quillo-test', jar, extraParams: { prompt: 'login' } });
    expect(asked.pages).toHaveLength(1);
    const code = new URL(asked.returnUrl).searchParams.get('code') ?? '';
    const answer = await tokenRequest(standIn.issuer, { grant_type: 'authorization_code', code, redirect_uri: 'quillo://callback', code_verifier: asked.codeVerifier });
    const tokens = (await answer.json()) as TokenAnswer;
    expect(decodeJwt(tokens.access_token).email).toBe('new@quillo.test');
    expect(tokens.refresh_token).toBeTruthy();
  });

  it('rejects wrong credentials with the login form again', async () => {
    await expect(authorize({ ...ada(), password: 'nope-nope' })).rejects.toThrow(/login form came back/);
  });

  it('keeps the refresh token by default and answers userinfo and revocation for JWT access tokens', async () => {
    const tokens = await login(ada());
    const refreshed = (await (await tokenRequest(standIn.issuer, { grant_type: 'refresh_token', refresh_token: tokens.refresh_token ?? '' })).json()) as TokenAnswer;
    expect(refreshed.access_token).toBeTruthy();
    expect(refreshed.refresh_token ?? tokens.refresh_token).toBe(tokens.refresh_token);
    const again = await tokenRequest(standIn.issuer, { grant_type: 'refresh_token', refresh_token: tokens.refresh_token ?? '' });
    expect(again.status).toBe(200);

    const userinfo = await fetch(`${standIn.issuer}/protocol/openid-connect/userinfo`, {
      headers: { authorization: `Bearer ${refreshed.access_token}` },
    });
    expect(await userinfo.json()).toMatchObject({ email: 'ada@quillo.test', preferred_username: 'ada' });

    const revokeAccess = await fetch(`${standIn.issuer}/protocol/openid-connect/revoke`, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ client_id: 'quillo-mobile', token: refreshed.access_token }).toString(),
    });
    expect(revokeAccess.status).toBe(200);
    const revokeRefresh = await fetch(`${standIn.issuer}/protocol/openid-connect/revoke`, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ client_id: 'quillo-mobile', token: tokens.refresh_token ?? '' }).toString(),
    });
    expect(revokeRefresh.status).toBe(200);
    const afterRevoke = await tokenRequest(standIn.issuer, { grant_type: 'refresh_token', refresh_token: tokens.refresh_token ?? '' });
    expect(((await afterRevoke.json()) as { error: string }).error).toBe('invalid_grant');
  });

  it('rotates refresh tokens for the rotating test user, takes the rotated one again within its grace and revokes the grant after it', async () => {
    const refresh = (refreshToken: string | undefined) => tokenRequest(standIn.issuer, { grant_type: 'refresh_token', refresh_token: refreshToken ?? '' });
    const answerOf = async (response: Response) => ({ status: response.status, body: (await response.json()) as TokenAnswer & { error?: string } });
    const tokens = await login({ ...ada(), email: 'brief@quillo.test' });
    const claims = decodeJwt(tokens.access_token);
    expect((claims.exp ?? 0) - (claims.iat ?? 0)).toBe(8);
    const first = await answerOf(await refresh(tokens.refresh_token));
    expect(first.status).toBe(200);
    expect(first.body.refresh_token).toBeTruthy();
    expect(first.body.refresh_token).not.toBe(tokens.refresh_token);

    // The first answer was lost: the client presents the rotated token again and gets tokens of the same grant.
    const lostAnswerRetry = await answerOf(await refresh(tokens.refresh_token));
    expect(lostAnswerRetry.status, JSON.stringify(lostAnswerRetry.body)).toBe(200);
    expect(decodeJwt(lostAnswerRetry.body.access_token)).toMatchObject({ sub: claims.sub });
    for (const held of [first.body.refresh_token, lostAnswerRetry.body.refresh_token]) {
      expect((await refresh(held)).status, 'the grant lives').toBe(200);
    }

    // Past the grace (counted from the first use, which a reuse does not move) the replay revokes the grant.
    const backdated = await fetch(`${standIn.origin}/dev/refresh-tokens/backdate`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ refreshToken: tokens.refresh_token, seconds: DEFAULT_REFRESH_REUSE_GRACE_SECONDS }),
    });
    expect(backdated.status).toBe(204);
    const replay = await answerOf(await refresh(tokens.refresh_token));
    expect(replay.status).toBe(400);
    expect(replay.body.error).toBe('invalid_grant');
    const afterRevocation = await answerOf(await refresh(first.body.refresh_token));
    expect(afterRevocation.body.error, 'the grant is revoked').toBe('invalid_grant');
  });

  it('serves the registration page at the derived path and signs the new learner in', async () => {
    const params = new URLSearchParams({ client_id: 'quillo-mobile', redirect_uri: 'quillo://callback', response_type: 'code', scope: 'openid' });
    const page = await fetch(`${standIn.issuer}/protocol/openid-connect/registrations?${params.toString()}`);
    expect(page.status).toBe(200);
    expect(await page.text()).toContain('Create your Quillo account');
    const email = `learner-${Date.now()}@quillo.test`;
    const created = await fetch(`${standIn.issuer}/protocol/openid-connect/registrations?${params.toString()}`, {
      method: 'POST',
      redirect: 'manual',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ email, password: 'long-enough', givenName: 'Grace' }).toString(),
    });
    expect(created.status).toBe(303);
    expect(created.headers.get('location')).toContain('/protocol/openid-connect/auth?');
    const tokens = await login({ ...ada(), email, password: 'long-enough' });
    expect(decodeJwt(tokens.access_token)).toMatchObject({ email, given_name: 'Grace' });

    const duplicate = await fetch(`${standIn.issuer}/protocol/openid-connect/registrations?${params.toString()}`, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ email, password: 'long-enough' }).toString(),
    });
    expect(duplicate.status).toBe(400);
    expect(await duplicate.text()).toContain('already exists');
  });

  it('escapes what a learner typed when the registration form comes back', async () => {
    const response = await fetch(`${standIn.issuer}/protocol/openid-connect/registrations`, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ email: '"><script>alert(1)</script>', password: 'x' }).toString(),
    });
    const html = await response.text();
    expect(html).not.toContain('<script>alert(1)</script>');
  });

  it('answers token requests with CORS for the app scheme and the dev origins only', async () => {
    const preflight = (origin: string) =>
      fetch(`${standIn.issuer}/protocol/openid-connect/token`, {
        method: 'POST',
        headers: { origin, 'content-type': 'application/x-www-form-urlencoded' },
        body: 'client_id=quillo-mobile&grant_type=refresh_token&refresh_token=unknown',
      });
    for (const origin of ['quillo-app://localhost', 'http://127.0.0.1:5173', 'http://127.0.0.1:4173', 'http://localhost:3000']) {
      expect((await preflight(origin)).headers.get('access-control-allow-origin')).toBe(origin);
    }
    expect((await preflight('https://evil.example')).headers.get('access-control-allow-origin')).toBeNull();
  });
});
