import { useRef } from 'react';
import { Navigate } from 'react-router';
import { apiClient } from '@/api/core';
import { useAuth } from '@/api/auth';
import { usePreferences } from '@/api/account';
import { WaitingState } from '@/components';
import { lazyRouteFile } from './lazyRoute';
import { decideProtectedGate } from './protectedGate';
import { ShellBehindWait } from './shellWait';

// The tabs' code is fetched only for a signed-in learner: a signed-out start goes on to the
// sign-in screen without it.
const protectedShell = lazyRouteFile(() => import('./ProtectedShell').then((module) => ({ default: module.ProtectedShell })));

/** The gate in front of the five tabs: sign-in first, then the onboarding, then the shell. */
export function ProtectedLayout() {
  const { user, isLoading } = useAuth();
  const preferences = usePreferences(apiClient, { enabled: user !== null });
  const seenPreferences = useRef(false);
  if (preferences.status !== 'pending') seenPreferences.current = true;

  const gate = decideProtectedGate({
    sessionLoading: isLoading,
    signedIn: user !== null,
    preferencesPending: preferences.status === 'pending',
    preferencesSeen: seenPreferences.current,
    preferencesLoaded: preferences.data !== undefined,
    onboardingCompletedAt: preferences.data?.onboardingCompletedAt,
  });

  // Fetched while the preferences are on their way.
  if (user !== null) void protectedShell.preload().catch(() => undefined);
  if (gate === 'login') return <Navigate to="/login" replace />;
  if (gate === 'onboarding') return <Navigate to="/onboarding" replace />;
  // The frame shows from the first frame: a service that holds the answer never leaves the window blank.
  const waiting = gate === 'wait';
  if (waiting && (isLoading || user === null)) return <WaitingState testId="gate-waiting" />;
  // Behind the wait for the preferences the tab already loads what it shows: a service that
  // never answers then ends both waits at one deadline, not one deadline after the other.
  return (
    <>
      {waiting ? <WaitingState testId="gate-waiting" /> : null}
      <div style={{ display: waiting ? 'none' : 'contents' }} aria-hidden={waiting || undefined} inert={waiting}>
        <ShellBehindWait.Provider value={waiting}>
          <protectedShell.Component />
        </ShellBehindWait.Provider>
      </div>
    </>
  );
}
