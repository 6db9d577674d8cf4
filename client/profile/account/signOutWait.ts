// The wait the learner chose at sign-out, while their unsent items are being sent: every
// sign-out control shows it, and none starts a second sign-out meanwhile.
import { create } from 'zustand';

interface SignOutWaitState {
  /** How many items are being sent before signing out; null while nothing is. */
  sending: number | null;
}

export const useSignOutWaitStore = create<SignOutWaitState>(() => ({ sending: null }));

/** How many items the sign-out is waiting for, or null. */
export function useSignOutWait(): number | null {
  return useSignOutWaitStore((state) => state.sending);
}
