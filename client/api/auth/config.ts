// Identity settings, fixed at build time.
import { OIDC_ISSUER } from '../../config';
import { getDesktopHost } from '../../desktop/hostBridge';

export const DESKTOP_REDIRECT_URI = 'quillo://callback';
export const AUTH_SCOPES = ['openid', 'profile', 'email', 'offline_access'] as const;

/** True when the page runs inside the desktop host (its bridge object is injected). */
export function isHostShell(): boolean {
  return getDesktopHost() !== null;
}

export const authConfig = {
  issuer: OIDC_ISSUER,
  clientId: 'quillo-mobile',
  scopes: AUTH_SCOPES,
  /** Inside the host the provider returns through the app's URL scheme; else to this origin. */
  get redirectUri(): string {
    return isHostShell() ? DESKTOP_REDIRECT_URI : `${window.location.origin}/callback`;
  },
};
