// Building the authorization request, reading the provider's return, exchanging the code.
import { authConfig } from './config';
import { httpOptions, loadOAuth, oidcClient, withProviderDeadline, type AuthorizationServer } from './oidc';
import type { AuthSession } from './tokenStorage';

export interface PreparedAuthRequest {
  state: string;
  codeVerifier: string;
  redirectUri: string;
  authorizationUrl: string;
}

export type AuthReturn =
  | { type: 'success'; params: URLSearchParams }
  | { type: 'error'; error: string; params: Record<string, string> };

export const STATE_MISMATCH = 'state_mismatch';
const AUTH_PATH = '/protocol/openid-connect/auth';
const REGISTRATION_PATH = '/protocol/openid-connect/registrations';

/** The provider's name for an interface language: Chinese is asked for as simplified Chinese. */
export function uiLocalesFor(language: string): string {
  return language === 'zh' ? 'zh-CN' : language;
}

export async function prepareAuthorizationRequest(
  as: AuthorizationServer,
  redirectUri: string,
  language: string,
): Promise<PreparedAuthRequest> {
  if (!as.authorization_endpoint) throw new Error('The identity provider names no authorization endpoint.');
  const oauth = await loadOAuth();
  const codeVerifier = oauth.generateRandomCodeVerifier();
  const state = oauth.generateRandomState();
  const url = new URL(as.authorization_endpoint);
  const params: Array<[string, string]> = [
    ['code_challenge', await oauth.calculatePKCECodeChallenge(codeVerifier)],
    ['ui_locales', uiLocalesFor(language)],
    ['code_challenge_method', 'S256'],
    ['redirect_uri', redirectUri],
    ['client_id', authConfig.clientId],
    ['response_type', 'code'],
    ['state', state],
    ['scope', authConfig.scopes.join(' ')],
  ];
  for (const [key, value] of params) url.searchParams.set(key, value);
  return { state, codeVerifier, redirectUri, authorizationUrl: url.href };
}

export function withProviderHint(authorizationUrl: string, provider: string): string {
  const separator = authorizationUrl.includes('?') ? '&' : '?';
  return `${authorizationUrl}${separator}kc_idp_hint=${encodeURIComponent(provider)}`;
}

export function registrationUrlOf(authorizationUrl: string): string {
  return authorizationUrl.replace(AUTH_PATH, REGISTRATION_PATH);
}

function paramsRecord(params: URLSearchParams): Record<string, string> {
  return Object.fromEntries(params.entries());
}

/**
 * Reads a return URL for the prepared request; null when the URL is not a return at all.
 * A state of another request fails with "state_mismatch" before anything else is looked at.
 */
export async function parseAuthReturn(
  as: AuthorizationServer,
  returnUrl: string,
  prepared: PreparedAuthRequest,
): Promise<AuthReturn | null> {
  if (!returnUrl.startsWith(prepared.redirectUri)) return null;
  let url: URL;
  try {
    url = new URL(returnUrl);
  } catch {
    return null;
  }
  const params = url.searchParams;
  if (params.get('state') !== prepared.state) {
    return { type: 'error', error: STATE_MISMATCH, params: paramsRecord(params) };
  }
  const error = params.get('error');
  if (error) return { type: 'error', error, params: paramsRecord(params) };
  const oauth = await loadOAuth();
  try {
    return { type: 'success', params: oauth.validateAuthResponse(as, oidcClient, params, prepared.state) };
  } catch (cause) {
    const message = cause instanceof Error ? cause.message : 'invalid_return';
    return { type: 'error', error: message, params: paramsRecord(params) };
  }
}

export async function exchangeCode(
  as: AuthorizationServer,
  params: URLSearchParams,
  redirectUri: string,
  codeVerifier: string,
  now: () => number = Date.now,
): Promise<AuthSession> {
  const oauth = await loadOAuth();
  const answer = await withProviderDeadline(async (signal) => {
    const options = { ...httpOptions(oauth), signal };
    const response = await oauth.authorizationCodeGrantRequest(as, oidcClient, oauth.None(), params, redirectUri, codeVerifier, options);
    return oauth.processAuthorizationCodeResponse(as, oidcClient, response);
  });
  const session: AuthSession = { accessToken: answer.access_token };
  if (answer.refresh_token) session.refreshToken = answer.refresh_token;
  if (answer.id_token) session.idToken = answer.id_token;
  if (typeof answer.expires_in === 'number') session.expiresAt = now() + answer.expires_in * 1000;
  return session;
}
