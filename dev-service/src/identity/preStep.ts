// Requests under the realm that the stand-in answers before oidc-provider sees them: the
// login and registration pages, the consent the client never has to see, and the userinfo
// and revocation answers for JWT access tokens (which the provider's own endpoints refuse).
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { InteractionDetails } from 'oidc-provider';
import { PROTOCOL_PATH, REALM_PATH, type IdentityProvider } from './provider.ts';
import { bearerToken, looksLikeJwt, readForm, redirect, sendHtml, sendJson } from './http.ts';
import { loginPage, registrationPage } from './pages.ts';
import { profileClaimsOf, type UserDirectory } from './users.ts';

type Next = (error?: unknown) => void;
type RealmRequest = IncomingMessage & { originalUrl?: string };

const INTERACTION = /^\/interaction\/([\w-]+)(\/login)?$/;

/** The realm's request handler: the pre-step, then oidc-provider. */
export function createRealmHandler(idp: IdentityProvider, users: UserDirectory) {
  const { provider } = idp;
  const handOver = provider.callback();

  async function grantConsent(req: IncomingMessage, res: ServerResponse, details: InteractionDetails) {
    const accountId = details.session?.accountId;
    const clientId = details.params.client_id;
    if (!accountId || !clientId) throw new Error('consent without a signed-in account');
    const grant = (details.grantId && (await provider.Grant.find(details.grantId))) || new provider.Grant({ accountId, clientId });
    const missing = details.prompt.details as {
      missingOIDCScope?: string[];
      missingOIDCClaims?: string[];
      missingResourceScopes?: Record<string, string[]>;
    };
    if (missing.missingOIDCScope) grant.addOIDCScope(missing.missingOIDCScope.join(' '));
    if (missing.missingOIDCClaims) grant.addOIDCClaims(missing.missingOIDCClaims);
    for (const [indicator, scopes] of Object.entries(missing.missingResourceScopes ?? {})) {
      grant.addResourceScope(indicator, scopes.join(' '));
    }
    const grantId = await grant.save();
    await provider.interactionFinished(req, res, { consent: { grantId } }, { mergeWithLastSubmission: true });
  }

  function registrationUrl(details: InteractionDetails): string {
    const query = new URLSearchParams();
    for (const [key, value] of Object.entries(details.params)) if (typeof value === 'string') query.set(key, value);
    return `${idp.issuer}${PROTOCOL_PATH}/registrations?${query.toString()}`;
  }

  async function interaction(req: IncomingMessage, res: ServerResponse, uid: string, isLogin: boolean) {
    const details = await provider.interactionDetails(req, res);
    const action = `${REALM_PATH}/interaction/${uid}/login`;
    if (details.prompt.name === 'consent') return grantConsent(req, res, details);
    if (!isLogin) {
      return sendHtml(
        res,
        200,
        loginPage({
          action,
          email: details.params.login_hint,
          registerUrl: registrationUrl(details),
          idpHint: details.params.kc_idp_hint,
        }),
      );
    }
    const form = await readForm(req);
    const email = form.get('email') ?? '';
    const user = users.authenticate(email, form.get('password') ?? '');
    if (!user) {
      return sendHtml(res, 200, loginPage({ action, email, error: 'Invalid email or password.', registerUrl: registrationUrl(details) }));
    }
    return provider.interactionFinished(req, res, { login: { accountId: user.id } }, { mergeWithLastSubmission: false });
  }

  async function registration(req: IncomingMessage, res: ServerResponse, url: URL) {
    const action = `${REALM_PATH}${url.pathname}${url.search}`;
    if (req.method !== 'POST') return sendHtml(res, 200, registrationPage({ action }));
    const form = await readForm(req);
    const values = Object.fromEntries(form.entries());
    const created = users.register({
      email: values.email ?? '',
      password: values.password ?? '',
      givenName: values.givenName,
      familyName: values.familyName,
    });
    if (typeof created === 'string') {
      const { password: _password, ...kept } = values;
      return sendHtml(res, 400, registrationPage({ action, error: created, values: kept }));
    }
    // Continue with the authorization request the client started; the login form is prefilled.
    const authorize = new URLSearchParams(url.search);
    authorize.set('login_hint', created.email);
    return redirect(res, `${idp.issuer}${PROTOCOL_PATH}/auth?${authorize.toString()}`);
  }

  async function userinfo(req: IncomingMessage, res: ServerResponse) {
    const token = bearerToken(req);
    try {
      const claims = await idp.verifyAccessToken(token ?? '');
      const user = users.findById(String(claims.sub));
      if (!user) throw new Error('unknown subject');
      return sendJson(req, res, 200, profileClaimsOf(user));
    } catch {
      res.setHeader('WWW-Authenticate', 'Bearer error="invalid_token"');
      return sendJson(req, res, 401, { error: 'invalid_token', error_description: 'invalid access token' });
    }
  }

  /**
   * The remote provider asks for consent before it grants offline access; the provider here
   * silently drops `offline_access` without `prompt=consent`, so the pre-step adds it, beside
   * any prompt the client asked for (`login` after a sign-out).
   */
  function withConsentPrompt(req: RealmRequest, url: URL) {
    const scopes = (url.searchParams.get('scope') ?? '').split(' ');
    const prompts = (url.searchParams.get('prompt') ?? '').split(' ').filter(Boolean);
    if (!scopes.includes('offline_access') || prompts.includes('consent') || prompts.includes('none')) return;
    url.searchParams.set('prompt', [...prompts, 'consent'].join(' '));
    // The provider finds its mount path by comparing both URLs, so both carry the rewrite.
    const current = req.url ?? '';
    const original = req.originalUrl ?? current;
    const mountPath = original.endsWith(current) ? original.slice(0, original.length - current.length) : '';
    req.url = `${url.pathname}?${url.searchParams.toString()}`;
    req.originalUrl = `${mountPath}${req.url}`;
  }

  return async function realmHandler(req: RealmRequest, res: ServerResponse, next: Next) {
    try {
      const url = new URL(req.url ?? '/', 'http://stand-in');
      const match = INTERACTION.exec(url.pathname);
      if (match?.[1] && (req.method === 'GET' || (req.method === 'POST' && match[2]))) {
        return await interaction(req, res, match[1], Boolean(match[2]));
      }
      if (url.pathname === `${PROTOCOL_PATH}/registrations` && (req.method === 'GET' || req.method === 'POST')) {
        return await registration(req, res, url);
      }
      if (url.pathname === `${PROTOCOL_PATH}/userinfo` && req.method !== 'OPTIONS' && looksLikeJwt(bearerToken(req) ?? '')) {
        return await userinfo(req, res);
      }
      if (url.pathname === `${PROTOCOL_PATH}/revoke` && req.method === 'POST') {
        const form = await readForm(req);
        const token = form.get('token') ?? '';
        // JWT access tokens expire on their own; the provider answers 400 for them.
        if (looksLikeJwt(token)) return sendJson(req, res, 200, undefined);
        // The body is read now; the provider takes an already-parsed body from `req.body`.
        Object.assign(req, { body: Object.fromEntries(form.entries()) });
        return handOver(req, res);
      }
      if (url.pathname === `${PROTOCOL_PATH}/auth` && req.method === 'GET') withConsentPrompt(req, url);
      // Handed over directly: a following middleware would get the URL before the rewrite.
      return handOver(req, res);
    } catch (error) {
      return next(error);
    }
  };
}

