// The session and the pending sign-in in local storage, shared by both windows.

export interface AuthSession {
  accessToken: string;
  refreshToken?: string;
  idToken?: string;
  expiresAt?: number;
}

export interface PendingAuth {
  codeVerifier: string;
  startedAt: number;
}

export const TOKEN_KEYS = {
  accessToken: 'quillo_access_token',
  refreshToken: 'quillo_refresh_token',
  idToken: 'quillo_id_token',
  expiresAt: 'quillo_expires_at',
  savedAt: 'quillo_session_saved_at',
} as const;
export const PENDING_AUTH_KEY = 'quillo_pending_auth';
export const PENDING_AUTH_TTL_MS = 30 * 60 * 1000;

function writeOrRemove(key: string, value: string | undefined): void {
  if (value === undefined) localStorage.removeItem(key);
  else localStorage.setItem(key, value);
}

let lastSavedAt = 0;

/** When a session change is saved: the time, made to grow with every change this page saves. */
export function nextSavedAt(now: number = Date.now()): number {
  lastSavedAt = Math.max(now, lastSavedAt + 1);
  return lastSavedAt;
}

/** `savedAt` tells which of two stored copies of the session is the later one (see sharedSession). */
export function setTokens(session: AuthSession, savedAt?: number): void {
  localStorage.setItem(TOKEN_KEYS.accessToken, session.accessToken);
  writeOrRemove(TOKEN_KEYS.refreshToken, session.refreshToken);
  writeOrRemove(TOKEN_KEYS.idToken, session.idToken);
  writeOrRemove(TOKEN_KEYS.expiresAt, session.expiresAt === undefined ? undefined : String(session.expiresAt));
  writeOrRemove(TOKEN_KEYS.savedAt, savedAt === undefined ? undefined : String(savedAt));
}

/** When the stored session (or sign-out) was saved; 0 when storage does not tell. */
export function getSessionSavedAt(): number {
  const savedAt = Number(localStorage.getItem(TOKEN_KEYS.savedAt));
  return Number.isFinite(savedAt) && savedAt > 0 ? savedAt : 0;
}

/** The stored session, or null when no access token is stored. Storage failures are raised. */
export function getTokens(): AuthSession | null {
  const accessToken = localStorage.getItem(TOKEN_KEYS.accessToken);
  if (!accessToken) return null;
  const session: AuthSession = { accessToken };
  const refreshToken = localStorage.getItem(TOKEN_KEYS.refreshToken);
  const idToken = localStorage.getItem(TOKEN_KEYS.idToken);
  const expiresAt = Number(localStorage.getItem(TOKEN_KEYS.expiresAt) ?? Number.NaN);
  if (refreshToken) session.refreshToken = refreshToken;
  if (idToken) session.idToken = idToken;
  if (Number.isFinite(expiresAt)) session.expiresAt = expiresAt;
  return session;
}

export function clearTokens(savedAt?: number): void {
  for (const key of Object.values(TOKEN_KEYS)) localStorage.removeItem(key);
  if (savedAt !== undefined) localStorage.setItem(TOKEN_KEYS.savedAt, String(savedAt));
}

export function setPendingAuth(codeVerifier: string, now: number = Date.now()): void {
  const pending: PendingAuth = { codeVerifier, startedAt: now };
  localStorage.setItem(PENDING_AUTH_KEY, JSON.stringify(pending));
}

/** The pending sign-in while it is younger than 30 minutes; an expired one is removed. */
export function getPendingAuth(now: number = Date.now()): PendingAuth | null {
  const raw = localStorage.getItem(PENDING_AUTH_KEY);
  if (!raw) return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(raw);
  } catch {
    return null;
  }
  if (typeof parsed !== 'object' || parsed === null) return null;
  const { codeVerifier, startedAt } = parsed as Partial<PendingAuth>;
  if (typeof codeVerifier !== 'string' || !codeVerifier) return null;
  const started = typeof startedAt === 'number' ? startedAt : Number.NaN;
  if (!(now - started <= PENDING_AUTH_TTL_MS)) {
    localStorage.removeItem(PENDING_AUTH_KEY);
    return null;
  }
  return { codeVerifier, startedAt: started };
}

export function clearPendingAuth(): void {
  localStorage.removeItem(PENDING_AUTH_KEY);
}
