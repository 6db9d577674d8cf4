import { useEffect, useRef } from 'react';
import { useAuth } from '../api/auth';

/**
 * Calls `drop` once the learner this page showed something for is no longer the one signed
 * in on the device (signed out in any window, or another learner signed in): what a panel
 * shows of one learner (their text, their save's state) is never shown to the next.
 */
export function useDropOnLearnerChange(active: boolean, drop: () => void): void {
  const { user, isLoading } = useAuth();
  const learner = user?.id ?? null;
  const shownFor = useRef<string | null>(null);
  useEffect(() => {
    if (!active || isLoading) return;
    if (shownFor.current !== null && shownFor.current !== learner) drop();
    shownFor.current = learner;
  }, [active, isLoading, learner, drop]);
}
