// The identity provider through oauth4webapi: discovery and the client description.
import * as oauth from 'oauth4webapi';
import { authConfig } from './config';

export type AuthorizationServer = oauth.AuthorizationServer;

export const oidcClient: oauth.Client = { client_id: authConfig.clientId };
export const clientAuth = oauth.None();

const LOOPBACK_HOSTS = new Set(['127.0.0.1', 'localhost', '[::1]']);

/**
 * Plain http is allowed only for a provider on this machine (the local stand-in service);
 * any other provider must be https.
 */
export function httpOptions(): { [oauth.allowInsecureRequests]?: boolean } {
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
    discovery = oauth
      .discoveryRequest(issuer, { ...httpOptions(), algorithm: 'oidc' })
      .then((response) => oauth.processDiscoveryResponse(issuer, response));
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
