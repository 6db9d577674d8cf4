// Logout: sign out on the device, then revoke the refresh token and end the provider's browser
// session. Only the first step matters for the learner, so every failure after it is ignored.
import { invokeHost } from '../../desktop/hostBridge';
import { authConfig, isHostShell } from './config';
import { getDiscovery, httpOptions, loadOAuth, oidcClient, withProviderDeadline, type AuthorizationServer } from './oidc';
import { runAuthPopup } from './popup';
import { noteSignOut } from './signOutMark';
import { useAuthStore } from './store';
import { TOKEN_KEYS } from './tokenStorage';

// A provider page that never reports back must not keep the learner signed in.
const END_SESSION_MAX_WAIT_MS = 60_000;

function storedIdToken(): string | null {
  try {
    return localStorage.getItem(TOKEN_KEYS.idToken);
  } catch {
    return null;
  }
}

async function revoke(as: AuthorizationServer, refreshToken: string): Promise<void> {
  const oauth = await loadOAuth();
  await withProviderDeadline(async (signal) => {
    const response = await oauth.revocationRequest(as, oidcClient, oauth.None(), refreshToken, { ...httpOptions(oauth), signal });
    await oauth.processRevocationResponse(response);
  });
}

export function endSessionUrl(as: AuthorizationServer, idToken: string | null): string | null {
  if (!as.end_session_endpoint) return null;
  const url = new URL(as.end_session_endpoint);
  url.searchParams.set('client_id', authConfig.clientId);
  if (idToken) url.searchParams.set('id_token_hint', idToken);
  return url.href;
}

function openEndSession(address: string): Promise<unknown> {
  // Desktop: the provider's page opens in the system browser; nothing reports back.
  if (isHostShell()) return invokeHost('plugin:shell|open', { path: address });
  return runAuthPopup(address, 'quillo-sign-out');
}

async function endProviderSession(address: string): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const gaveUp = new Promise((resolve) => {
    timer = setTimeout(resolve, END_SESSION_MAX_WAIT_MS);
  });
  try {
    await Promise.race([openEndSession(address), gaveUp]);
  } finally {
    clearTimeout(timer);
  }
}

export async function logout(): Promise<void> {
  const refreshToken = useAuthStore.getState().refreshToken;
  const idToken = storedIdToken();
  // Every window follows the sign-out at once, before the provider is told with what the session
  // held; until it has been, the next sign-in must not take the provider's session for granted.
  noteSignOut();
  useAuthStore.getState().clearSession();
  try {
    const as = await getDiscovery();
    if (refreshToken) await revoke(as, refreshToken).catch(() => undefined);
    const address = endSessionUrl(as, idToken);
    if (address) await endProviderSession(address).catch(() => undefined);
  } catch {
    // Discovery failed: nothing to revoke or end; the learner is signed out all the same.
  }
}
