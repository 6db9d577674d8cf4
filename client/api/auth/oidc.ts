// The identity provider through oauth4webapi: discovery and the client description.
// The protocol library is loaded when a sign-in, refresh or sign-out first needs it, so a
// window's first screen never waits for it.
import type * as OAuthLibrary from 'oauth4webapi';
import { startWatchdog, timeLimits, untilAborted } from '../core/timeLimits';
import { authConfig } from './config';

export type OAuth = typeof import('./oauthLibrary');
export type AuthorizationServer = OAuthLibrary.AuthorizationServer;

export const oidcClient: OAuthLibrary.Client = { client_id: authConfig.clientId };

let library: Promise<OAuth> | null = null;

/** The protocol library, fetched once; a failed fetch is not kept, so a later call tries again. */
export function loadOAuth(): Promise<OAuth> {
  if (!library) {
    library = import('./oauthLibrary');
    library.catch(() => {
      library = null;
    });
  }
  return library;
}

const LOOPBACK_HOSTS = new Set(['127.0.0.1', 'localhost', '[::1]']);

/**
 * Plain http is allowed only for a provider on this machine (the local stand-in service);
 * any other provider must be https.
 */
export function httpOptions(oauth: OAuth): { [OAuthLibrary.allowInsecureRequests]?: boolean } {
  const issuer = new URL(authConfig.issuer);
  return issuer.protocol === 'http:' && LOOPBACK_HOSTS.has(issuer.hostname) ? { [oauth.allowInsecureRequests]: true } : {};
}

/**
 * Runs one exchange with the identity provider within the request deadline: a provider that
 * never answers fails it as a lost connection does, so no sign-in, refresh or sign-out waits for
 * good. `work` gets the signal to give its requests; `signal`, the caller's own limit, can end
 * it sooner.
 */
export async function withProviderDeadline<T>(work: (signal: AbortSignal) => Promise<T>, signal?: AbortSignal): Promise<T> {
  const deadline = startWatchdog(timeLimits().requestDeadlineMs, 'no answer from the identity provider', signal);
  try {
    return await untilAborted(work(deadline.signal), deadline.signal);
  } catch (error) {
    throw deadline.failure(error);
  } finally {
    deadline.stop();
  }
}

let discovery: Promise<AuthorizationServer> | null = null;

/**
 * The discovery document, fetched once per page and shared. A failed fetch (one that got no
 * answer within the deadline among them) is not kept, so a page that started offline can still
 * refresh and log out once the network is back. `signal` ends the caller's wait, not the fetch
 * other callers share.
 */
export function getDiscovery(signal?: AbortSignal): Promise<AuthorizationServer> {
  if (!discovery) {
    const issuer = new URL(authConfig.issuer);
    const attempt = withProviderDeadline(async (bounded) => {
      const oauth = await loadOAuth();
      const response = await oauth.discoveryRequest(issuer, { ...httpOptions(oauth), algorithm: 'oidc', signal: bounded });
      return oauth.processDiscoveryResponse(issuer, response);
    });
    discovery = attempt;
    attempt.catch(() => {
      if (discovery === attempt) discovery = null;
    });
  }
  return untilAborted(discovery, signal);
}

/** Forgets the cached document (tests, or a page that wants a fresh one). */
export function resetDiscovery(): void {
  discovery = null;
}
