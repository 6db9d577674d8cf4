// The session store of this page. Its access token feeds the request pipeline's bearer step.
import { create } from 'zustand';
import { setAccessTokenProvider, setSessionFollower, setSessionLearnerProvider } from '../core/providers';
import { userFromAccessToken, type AuthUser } from './claims';
import { announceSessionChange, onOtherPagesSessionChange, readCurrentSessionWithin } from './deviceSession';
import { writeSharedSession, type SharedSession } from './sharedSession';
import { clearTokens, getSessionSavedAt, getTokens, nextSavedAt, setTokens, type AuthSession } from './tokenStorage';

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
  /** When the session (or sign-out) this page holds was saved; 0 when storage did not tell. */
  savedAt: number;
  /** Reads the stored session, and from then on follows the device's: what any page saves later is taken on here. */
  hydrate: () => void;
  /** Saves a new session for every page; `sharedSessionWritten` tells when the shared copy committed. */
  setSession: (session: AuthSession) => void;
  clearSession: () => void;
  /** Takes on a session (or sign-out) that another page saved, without saving it for the others again. */
  adoptSession: (record: SharedSession) => void;
  /** Takes on the device's session when another page saved a later one; settles once this page holds the latest. */
  followDevice: () => Promise<void>;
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

/** Saves the change for every page and tells them once the shared copy committed. */
function share(record: SharedSession): void {
  void writeSharedSession(record).then(announceSessionChange);
}

// A page follows the other pages' changes from its first read of the session to its end.
let following = false;

export const useAuthStore = create<AuthState>()((set, get) => ({
  isLoading: true,
  isAuthenticated: false,
  user: null,
  accessToken: null,
  refreshToken: null,
  expiresAt: null,
  storageFailed: false,
  savedAt: 0,
  hydrate() {
    let session: AuthSession | null = null;
    let savedAt = 0;
    try {
      session = getTokens();
      savedAt = getSessionSavedAt();
    } catch {
      console.warn('[auth] token storage unreadable - continuing signed out');
      set({ storageFailed: true });
    }
    set({ ...stateOf(session), savedAt });
    if (!following && typeof window !== 'undefined') {
      following = true;
      onOtherPagesSessionChange(() => void get().followDevice());
    }
    // Local storage may lag behind what another page has already saved in the shared copy.
    void get().followDevice();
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
    share({ session, savedAt });
    set({ ...stateOf(session), savedAt });
  },
  clearSession() {
    const savedAt = nextSavedAt();
    try {
      clearTokens(savedAt);
    } catch {
      console.warn('[auth] token storage unwritable - signing out this window only');
      set({ storageFailed: true });
    }
    share({ session: null, savedAt });
    set({ ...SIGNED_OUT, savedAt });
  },
  adoptSession({ session, savedAt }) {
    try {
      // Local storage that already holds a later change keeps it.
      if (getSessionSavedAt() < savedAt) {
        if (session) setTokens(session, savedAt);
        else clearTokens(savedAt);
      }
    } catch {
      console.warn('[auth] token storage unwritable - the session holds for this window only');
      set({ storageFailed: true });
    }
    set({ ...stateOf(session), savedAt });
  },
  async followDevice() {
    const current = await readCurrentSessionWithin();
    if (current && current.savedAt > get().savedAt) get().adoptSession(current);
  },
}));

setAccessTokenProvider(() => useAuthStore.getState().accessToken);
setSessionFollower(() => useAuthStore.getState().followDevice());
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
