// Signs in over plain HTTP the way a browser would, following redirects by hand (fetch
// cannot follow the final redirect to the app's own "quillo://" scheme).
import { createHash, randomBytes } from 'node:crypto';

export interface TokenAnswer {
  access_token: string;
  refresh_token?: string;
  id_token?: string;
  expires_in?: number;
  token_type: string;
  scope?: string;
}

const base64url = (buffer: Buffer) => buffer.toString('base64url');

/** A browser's cookies for the provider: one jar for several sign-ins keeps its session between them. */
export class CookieJar {
  private readonly cookies = new Map<string, string>();
  store(response: Response) {
    for (const header of response.headers.getSetCookie()) {
      const [pair] = header.split(';');
      const index = pair?.indexOf('=') ?? -1;
      if (pair && index > 0) this.cookies.set(pair.slice(0, index), pair.slice(index + 1));
    }
  }
  header() {
    return [...this.cookies].map(([name, value]) => `${name}=${value}`).join('; ');
  }
}

export interface LoginOptions {
  issuer: string;
  email: string;
  password: string;
  redirectUri?: string;
  scope?: string;
  extraParams?: Record<string, string>;
  /** The browser's cookies; a fresh browser when left out. */
  jar?: CookieJar;
}

/** Builds an authorization request and runs it to the point where the provider redirects back. */
export async function authorize(options: LoginOptions): Promise<{ returnUrl: string; codeVerifier: string; state: string; pages: string[] }> {
  const redirectUri = options.redirectUri ?? 'quillo://callback';
  const codeVerifier = base64url(randomBytes(32));
  const state = base64url(randomBytes(16));
  const url = new URL(`${options.issuer}/protocol/openid-connect/auth`);
  const params = {
    client_id: 'quillo-mobile',
    response_type: 'code',
    redirect_uri: redirectUri,
    scope: options.scope ?? 'openid profile email offline_access',
    state,
    code_challenge: base64url(createHash('sha256').update(codeVerifier).digest()),
    code_challenge_method: 'S256',
    ...options.extraParams,
  };
  for (const [key, value] of Object.entries(params)) url.searchParams.set(key, value);
  const { returnUrl, pages } = await followAuthorization(url.href, redirectUri, options);
  return { returnUrl, codeVerifier, state, pages };
}

/**
 * Opens an authorization URL, fills the login form and follows the redirects until the
 * provider sends the browser back to the redirect URI; answers that return URL.
 */
export async function followAuthorization(
  authorizationUrl: string,
  redirectUri: string,
  credentials: { email: string; password: string; jar?: CookieJar },
): Promise<{ returnUrl: string; pages: string[] }> {
  const jar = credentials.jar ?? new CookieJar();
  const pages: string[] = [];
  let next: { url: string; init?: RequestInit } = { url: authorizationUrl };
  for (let hop = 0; hop < 20; hop += 1) {
    const response = await fetch(next.url, { ...next.init, redirect: 'manual', headers: { ...(next.init?.headers as Record<string, string>), cookie: jar.header() } });
    jar.store(response);
    const location = response.headers.get('location');
    if (location) {
      const target = new URL(location, next.url).href;
      if (target.startsWith(redirectUri)) return { returnUrl: target, pages };
      next = { url: target };
      continue;
    }
    const html = await response.text();
    const action = /<form method="post" action="([^"]+)"/.exec(html)?.[1];
    // A page that posts itself at once (the provider ending one learner's session to start
    // another's): a browser sends its hidden fields.
    if (response.status === 200 && action && html.includes('forms[0].submit()')) {
      const fields = new URLSearchParams([...html.matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)"\/>/g)].map((match): [string, string] => [match[1]!, match[2]!]));
      next = {
        url: new URL(action.replace(/&amp;/g, '&'), next.url).href,
        init: { method: 'POST', headers: { 'content-type': 'application/x-www-form-urlencoded' }, body: fields.toString() },
      };
      continue;
    }
    pages.push(html);
    if (response.status !== 200 || !action || !html.includes('name="password"')) {
      throw new Error(`unexpected page (${response.status}) at ${next.url}: ${html.slice(0, 300)}`);
    }
    if (pages.length > 2) throw new Error('the login form came back: wrong credentials?');
    next = {
      url: new URL(action.replace(/&amp;/g, '&'), next.url).href,
      init: {
        method: 'POST',
        headers: { 'content-type': 'application/x-www-form-urlencoded' },
        body: new URLSearchParams({ email: credentials.email, password: credentials.password }).toString(),
      },
    };
  }
  throw new Error('too many redirects');
}

export async function tokenRequest(issuer: string, form: Record<string, string>): Promise<Response> {
  return fetch(`${issuer}/protocol/openid-connect/token`, {
    method: 'POST',
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({ client_id: 'quillo-mobile', ...form }).toString(),
  });
}

/** A full sign-in: authorization, then the code exchange. */
export async function login(options: LoginOptions): Promise<TokenAnswer> {
  const { returnUrl, codeVerifier } = await authorize(options);
  const code = new URL(returnUrl).searchParams.get('code');
  if (!code) throw new Error(`no code in ${returnUrl}`);
  const response = await tokenRequest(options.issuer, {
    grant_type: 'authorization_code',
    code,
    redirect_uri: options.redirectUri ?? 'quillo://callback',
    code_verifier: codeVerifier,
  });
  if (!response.ok) throw new Error(`token exchange failed: ${response.status} ${await response.text()}`);
  return (await response.json()) as TokenAnswer;
}
