// The session store of this page. Its access token feeds the request pipeline's bearer step.
import { create } from 'zustand';
import { setAccessTokenProvider, setSessionLearnerProvider } from '../core/providers';
import { userFromAccessToken, type AuthUser } from './claims';
import { writeSharedSession, type SharedSession } from './sharedSession';
import { clearTokens, getTokens, nextSavedAt, setTokens, type AuthSession } from './tokenStorage';

export interface AuthState {
  isLoading: boolean;
  isAuthenticated: boolean;
  user: AuthUser | null;
  accessToken: string | null;
  refreshToken: string | null;
  expiresAt: number | null;
  /**
   * The device's storage failed to read or keep the session: the learner is told so, rather
   * than finding themselves signed out without a reason. It stays set for this page's life.
   */
  storageFailed: boolean;
  hydrate: () => void;
  /** Saves a new session for every page; `sharedSessionWritten` tells when the shared copy committed. */
  setSession: (session: AuthSession) => void;
  clearSession: () => void;
  /** Takes on a session (or sign-out) that another page saved, without saving it for the others again. */
  adoptSession: (record: SharedSession) => void;
}

const SIGNED_OUT = {
  isLoading: false,
  isAuthenticated: false,
  user: null,
  accessToken: null,
  refreshToken: null,
  expiresAt: null,
} as const;

function stateOf(session: AuthSession | null) {
  const user = session ? userFromAccessToken(session.accessToken) : null;
  // A token that cannot be decoded is no session: the learner signs in again.
  if (!session || !user) return SIGNED_OUT;
  return {
    isLoading: false,
    isAuthenticated: true,
    user,
    accessToken: session.accessToken,
    refreshToken: session.refreshToken ?? null,
    expiresAt: session.expiresAt ?? null,
  };
}

export const useAuthStore = create<AuthState>()((set) => ({
  isLoading: true,
  isAuthenticated: false,
  user: null,
  accessToken: null,
  refreshToken: null,
  expiresAt: null,
  storageFailed: false,
  hydrate() {
    let session: AuthSession | null = null;
    try {
      session = getTokens();
    } catch {
      console.warn('[auth] token storage unreadable - continuing signed out');
      set({ storageFailed: true });
    }
    set(stateOf(session));
  },
  setSession(session) {
    const savedAt = nextSavedAt();
    try {
      setTokens(session, savedAt);
    } catch {
      // A full disk: the session still holds for this page, which a refresh or sign-in just earned.
      console.warn('[auth] token storage unwritable - the session holds for this window only');
      set({ storageFailed: true });
    }
    void writeSharedSession({ session, savedAt });
    set(stateOf(session));
  },
  clearSession() {
    const savedAt = nextSavedAt();
    try {
      clearTokens(savedAt);
    } catch {
      console.warn('[auth] token storage unwritable - signing out this window only');
      set({ storageFailed: true });
    }
    void writeSharedSession({ session: null, savedAt });
    set(SIGNED_OUT);
  },
  adoptSession({ session, savedAt }) {
    try {
      if (session) setTokens(session, savedAt);
      else clearTokens(savedAt);
    } catch {
      console.warn('[auth] token storage unwritable - the session holds for this window only');
      set({ storageFailed: true });
    }
    set(stateOf(session));
  },
}));

setAccessTokenProvider(() => useAuthStore.getState().accessToken);
setSessionLearnerProvider(() => {
  const { isAuthenticated, user } = useAuthStore.getState();
  return isAuthenticated ? user?.id : null;
});

/** The signed-in learner (nothing while signed out) and whether the session is still loading. */
export function useAuth(): { user: AuthUser | null; isLoading: boolean } {
  const user = useAuthStore((state) => (state.isAuthenticated ? state.user : null));
  const isLoading = useAuthStore((state) => state.isLoading);
  return { user, isLoading };
}
