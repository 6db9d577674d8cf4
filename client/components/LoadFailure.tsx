// A screen that reads the service tells "could not load" from "empty": when a load failed and
// nothing was kept from before, the screen shows this in place of its content (never its empty
// look, never an offer to create what may exist). Data kept from before stays on screen.
import { lazy, Suspense } from 'react';
import { hasFailed, type LoadResult } from './loadResult';

export type { LoadResult } from './loadResult';

const LoadFailedView = lazy(() => import('./LoadFailedView'));

/** Whether any of the loads failed with no data kept from before. */
export function anyLoadFailed(loads: readonly LoadResult[]): boolean {
  return loads.some(hasFailed);
}

/**
 * Whether a screen still waits for its data: none of the loads failed and one of them has no
 * answer yet (also one not started, waiting for the profile or for the connection). Until then
 * the screen draws its wait, never its figures: a zero or an empty card drawn for an answer
 * not in yet would read as an empty account.
 */
export function awaitingData(loads: readonly LoadResult[]): boolean {
  return !anyLoadFailed(loads) && loads.some((load) => load.data === undefined);
}

export interface LoadFailedStateProps {
  loads: readonly LoadResult[];
  /**
   * Where Back leads, for a screen outside the app's frame: without it a learner who opened the
   * screen by its address has no way out while the service fails.
   */
  backTo?: string;
}

/** Says why the loads failed and offers Retry, which loads the failed ones again. */
export function LoadFailedState({ loads, backTo }: LoadFailedStateProps) {
  return (
    <Suspense fallback={null}>
      <LoadFailedView loads={loads} backTo={backTo} />
    </Suspense>
  );
}
