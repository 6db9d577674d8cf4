// The identity provider through oauth4webapi: discovery and the client description.
// The protocol library is loaded when a sign-in, refresh or sign-out first needs it, so a
// window's first screen never waits for it.
import type * as OAuthLibrary from 'oauth4webapi';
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

let discovery: Promise<AuthorizationServer> | null = null;

/**
 * The discovery document, fetched once per page and shared. A failed fetch is not kept, so
 * a page that started offline can still refresh and log out once the network is back.
 */
export function getDiscovery(): Promise<AuthorizationServer> {
  if (!discovery) {
    const issuer = new URL(authConfig.issuer);
    discovery = loadOAuth().then(async (oauth) => {
      const response = await oauth.discoveryRequest(issuer, { ...httpOptions(oauth), algorithm: 'oidc' });
      return oauth.processDiscoveryResponse(issuer, response);
    });
    discovery.catch(() => {
      discovery = null;
    });
  }
  return discovery;
}

/** Forgets the cached document (tests, or a page that wants a fresh one). */
export function resetDiscovery(): void {
  discovery = null;
}
