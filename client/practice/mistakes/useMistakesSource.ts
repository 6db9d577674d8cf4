import { useTranslation } from 'react-i18next';
import { apiClient, toApiError } from '@/api/core';
import { usePracticeSession, useSessionResult } from '@/api/practice';
import { anyLoadFailed, type LoadResult } from '@/components';
import { usePracticeStore, type PracticeMistake } from '@/stores';
import { mistakesFromAttempts } from '../results/duelResult';

export type MistakesSource =
  | { kind: 'mistakes'; mistakes: readonly PracticeMistake[] }
  | { kind: 'loading' }
  | { kind: 'failed'; loads: readonly LoadResult[] }
  /** No session named, or the service has none by that id: there is nothing to list. */
  | { kind: 'nothing' }
  /** The session ended without a single answer: no mistakes, and no perfect run either. */
  | { kind: 'unanswered' };

const isNotFound = (load: LoadResult) => load.isError && toApiError(load.error).httpStatus === 404;

/**
 * The mistakes to review: those this page kept for the session (the run just finished, a result
 * just opened), else the service's record of the session's answers. A page opened afresh has
 * kept nothing, so it never takes an empty store for a perfect run.
 */
export function useMistakesSource(sessionId: string | null): MistakesSource {
  const { i18n } = useTranslation('practices');
  const kept = usePracticeStore((state) => state.lastRunMistakes);
  const keptFor = usePracticeStore((state) => state.lastRunSessionId);
  const useKept = keptFor !== null && (sessionId === null || keptFor === sessionId);
  const wanted = useKept ? null : sessionId;
  const session = usePracticeSession(apiClient, wanted);
  const result = useSessionResult(apiClient, wanted);

  if (useKept) return { kind: 'mistakes', mistakes: kept };
  if (wanted === null) return { kind: 'nothing' };
  const loads = [session, result];
  if (loads.some(isNotFound)) return { kind: 'nothing' };
  if (session.data && result.data) {
    if (session.data.items.length === 0 || result.data.attempts.length === 0) return { kind: 'unanswered' };
    return { kind: 'mistakes', mistakes: mistakesFromAttempts(session.data, result.data.attempts, i18n.t) };
  }
  if (anyLoadFailed(loads)) return { kind: 'failed', loads };
  return { kind: 'loading' };
}
