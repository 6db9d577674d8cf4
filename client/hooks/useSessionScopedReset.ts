import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { useAuth } from '@/api/auth';
import { usePracticeStore, useVocabularySelectionStore } from '@/stores';

const NOT_SEEN = Symbol('not-seen');

/**
 * Clears everything cached for one learner when the signed-in learner changes (sign-out,
 * sign-in, another learner). The id is first taken once the session has loaded, so the
 * start-up restore of a session does not wipe queries that screens have just created.
 */
export function useSessionScopedReset(): void {
  const { user, isLoading } = useAuth();
  const userId = user?.id ?? null;
  const queryClient = useQueryClient();
  const seen = useRef<string | null | typeof NOT_SEEN>(NOT_SEEN);

  useEffect(() => {
    if (isLoading) return;
    if (seen.current === NOT_SEEN) {
      seen.current = userId;
      return;
    }
    if (seen.current === userId) return;
    seen.current = userId;
    queryClient.removeQueries();
    usePracticeStore.getState().resetRun();
    useVocabularySelectionStore.getState().exitSelectionMode();
  }, [userId, isLoading, queryClient]);
}
