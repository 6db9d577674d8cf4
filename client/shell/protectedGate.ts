export type ProtectedGate = 'wait' | 'login' | 'onboarding' | 'tabs';

export interface ProtectedGateInput {
  sessionLoading: boolean;
  signedIn: boolean;
  /** The preferences query has no answer yet. */
  preferencesPending: boolean;
  /** Some preferences answer (or failure) has been seen during this layout's life. */
  preferencesSeen: boolean;
  /** The loaded preferences, or undefined when none are loaded. */
  onboardingCompletedAt: string | null | undefined;
  preferencesLoaded: boolean;
}

/** What the protected layout shows; a preferences failure still opens the tabs. */
export function decideProtectedGate(input: ProtectedGateInput): ProtectedGate {
  if (input.sessionLoading) return 'wait';
  if (!input.signedIn) return 'login';
  if (input.preferencesPending && !input.preferencesSeen) return 'wait';
  if (input.preferencesLoaded && !input.onboardingCompletedAt) return 'onboarding';
  return 'tabs';
}
