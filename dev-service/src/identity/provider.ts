// The stand-in identity provider: oidc-provider configured like the realm the client expects.
import { createLocalJWKSet, jwtVerify, type JWK, type JWTPayload } from 'jose';
import Provider, { type Account, type OidcContext, type TokenLike } from 'oidc-provider';
import { CLIENT_REDIRECT_URIS, isAllowedOrigin } from '../origins.ts';
import { newCookieKeys, newSigningKey } from '../persistence/dataFolder.ts';
import type { IdentityModels } from '../persistence/identityModels.ts';
import { escapeHtml } from './html.ts';
import { DEFAULT_REFRESH_REUSE_GRACE_SECONDS, withRefreshReuseGrace } from './refreshReuse.ts';
import { endSessionPage, signedOutPage } from './pages.ts';
import { profileClaimsOf, type UserDirectory } from './users.ts';

export const CLIENT_ID = 'quillo-mobile';
export const SCOPES = ['openid', 'profile', 'email', 'offline_access'];
export const REALM_PATH = '/realms/quillo';
export const PROTOCOL_PATH = '/protocol/openid-connect';

export interface IdentityProvider {
  provider: Provider;
  issuer: string;
  /** Audience of the access tokens: the learning service. */
  resource: string;
  verifyAccessToken(token: string): Promise<JWTPayload>;
}

/** Keys and storage kept across restarts; fresh ones for each start when absent. */
export interface IdentityProviderOptions {
  signingKey?: JWK;
  cookieKeys?: string[];
  models: IdentityModels;
  /** How long a rotated refresh token may be presented again; the default when absent. */
  refreshReuseGraceSeconds?: number;
}

function publicPart(jwk: JWK): JWK {
  const { kty, n, e, kid, alg, use } = jwk;
  return { kty, n, e, kid, alg, use };
}

export async function createIdentityProvider(
  origin: string,
  users: UserDirectory,
  options: IdentityProviderOptions,
): Promise<IdentityProvider> {
  const issuer = `${origin}${REALM_PATH}`;
  const resource = `${origin}/v1`;
  const key = options.signingKey ?? (await newSigningKey());
  const userOf = (token: TokenLike | undefined) => (token?.accountId ? users.findById(token.accountId) : undefined);

  const provider = new Provider(issuer, {
    clients: [
      {
        client_id: CLIENT_ID,
        client_name: 'Quillo',
        token_endpoint_auth_method: 'none',
        // Native: allows the private-use "quillo" scheme and loopback redirects on any port.
        application_type: 'native',
        redirect_uris: CLIENT_REDIRECT_URIS,
        grant_types: ['authorization_code', 'refresh_token'],
        response_types: ['code'],
      },
    ],
    clientBasedCORS: (_ctx: unknown, corsOrigin: string) => isAllowedOrigin(corsOrigin),
    pkce: { required: () => true },
    // The remote provider's hint for an external identity provider; accepted and shown, not acted on.
    extraParams: ['kc_idp_hint'],
    scopes: SCOPES,
    claims: {
      openid: ['sub'],
      profile: ['name', 'given_name', 'family_name', 'preferred_username'],
      email: ['email', 'email_verified'],
    },
    jwks: { keys: [key] },
    adapter: withRefreshReuseGrace(options.models.adapter, options.refreshReuseGraceSeconds ?? DEFAULT_REFRESH_REUSE_GRACE_SECONDS),
    cookies: { keys: options.cookieKeys ?? newCookieKeys() },
    routes: {
      authorization: `${PROTOCOL_PATH}/auth`,
      token: `${PROTOCOL_PATH}/token`,
      revocation: `${PROTOCOL_PATH}/revoke`,
      end_session: `${PROTOCOL_PATH}/logout`,
      jwks: `${PROTOCOL_PATH}/certs`,
      userinfo: `${PROTOCOL_PATH}/userinfo`,
    },
    interactions: { url: (_ctx: unknown, interaction: { uid: string }) => `${REALM_PATH}/interaction/${interaction.uid}` },
    features: {
      devInteractions: { enabled: false },
      revocation: { enabled: true },
      userinfo: { enabled: true },
      rpInitiatedLogout: {
        enabled: true,
        logoutSource: (ctx: { body: string }, form: string) => {
          ctx.body = endSessionPage(form);
        },
        postLogoutSuccessSource: (ctx: { body: string }) => {
          ctx.body = signedOutPage();
        },
      },
      resourceIndicators: {
        enabled: true,
        defaultResource: () => resource,
        useGrantedResource: () => true,
        getResourceServerInfo: () => ({
          scope: SCOPES.join(' '),
          audience: resource,
          accessTokenFormat: 'jwt',
          jwt: { sign: { alg: 'RS256' } },
        }),
      },
    },
    ttl: {
      AccessToken: (_ctx: unknown, token: TokenLike) => userOf(token)?.accessTokenTtl ?? 300,
      AuthorizationCode: 60,
      IdToken: 3600,
      RefreshToken: 14 * 24 * 3600,
      Interaction: 3600,
      Session: 14 * 24 * 3600,
      Grant: 14 * 24 * 3600,
    },
    // The remote provider keeps refresh tokens by default; rotation is a per-user switch here.
    rotateRefreshToken: (ctx: OidcContext) => userOf(ctx.oidc.entities.RefreshToken)?.rotateRefreshToken ?? false,
    extraTokenClaims: (_ctx: unknown, token: TokenLike) => {
      const user = userOf(token);
      if (!user) return undefined;
      const { sub: _sub, email_verified: _verified, ...claims } = profileClaimsOf(user);
      return claims;
    },
    findAccount: (_ctx: unknown, sub: string): Account | undefined => {
      const user = users.findById(sub);
      if (!user) return undefined;
      return { accountId: sub, claims: () => ({ ...profileClaimsOf(user), sub }) };
    },
    renderError: (ctx: { type: string; body: string }, out: Record<string, string>) => {
      ctx.type = 'html';
      ctx.body = `<!doctype html><title>Sign-in error</title><h1>Sign-in error</h1><pre>${escapeHtml(JSON.stringify(out, null, 2))}</pre>`;
    },
  });

  const keySet = createLocalJWKSet({ keys: [publicPart(key)] });
  return {
    provider,
    issuer,
    resource,
    async verifyAccessToken(token) {
      const { payload } = await jwtVerify(token, keySet, { issuer, audience: resource });
      return payload;
    },
  };
}
