import { ExerciseSessionStatus } from '@/api/core';
import type { Challenge, ExerciseSession } from '@/api/practice';

export type RouteChoice =
  | { kind: 'notFound' }
  | { kind: 'error' }
  | { kind: 'loading' }
  | { kind: 'duel'; token: string }
  | { kind: 'storedResult' }
  | { kind: 'preparing' }
  | { kind: 'expired' }
  | { kind: 'unknownStatus' }
  | { kind: 'runner' };

export interface RouteInputs {
  id: string | undefined;
  session: ExerciseSession | undefined;
  sessionFailed: boolean;
  /** Whether this screen has seen the session in a status other than Completed. */
  seenUnfinished: boolean;
  challenge: { isLoading: boolean; data: Challenge | null | undefined };
}

/**
 * What the practice route shows. A failed refetch keeps the session it already has: only a
 * failure without data is an error, so a running practice is never torn down by one.
 */
export function chooseRoute({ id, session, sessionFailed, seenUnfinished, challenge }: RouteInputs): RouteChoice {
  if (!id) return { kind: 'notFound' };
  if (!session) return sessionFailed ? { kind: 'error' } : { kind: 'loading' };
  switch (session.status) {
    case ExerciseSessionStatus.Completed:
      if (seenUnfinished) return { kind: 'runner' };
      if (challenge.isLoading) return { kind: 'loading' };
      return challenge.data ? { kind: 'duel', token: challenge.data.token } : { kind: 'storedResult' };
    case ExerciseSessionStatus.Pending:
    case ExerciseSessionStatus.Generating:
      return { kind: 'preparing' };
    case ExerciseSessionStatus.Expired:
      return { kind: 'expired' };
    case ExerciseSessionStatus.Ready:
    case ExerciseSessionStatus.InProgress:
      return { kind: 'runner' };
    default:
      // A status a newer service added: no guess at whether it can be taken.
      return { kind: 'unknownStatus' };
  }
}
