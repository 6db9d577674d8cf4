// A screen that keeps the data it had when a refresh of it failed says so, above that data: a
// line in the flow of the screen (it covers nothing), told politely, with Retry. It goes away by
// itself once a refresh succeeds.
import { lazy, Suspense, type CSSProperties } from 'react';
import type { RefreshResult } from './loadResult';

const RefreshFailedView = lazy(() => import('./RefreshFailedView'));

export interface RefreshFailedNoticeProps {
  loads: readonly RefreshResult[];
  style?: CSSProperties;
}

export function RefreshFailedNotice({ loads, style }: RefreshFailedNoticeProps) {
  const failed = loads.filter((load) => load.isRefetchError);
  // The live region stays in the page while nothing failed, so that what appears in it is read out.
  return (
    <div role="status" style={{ display: 'contents' }}>
      {failed.length > 0 ? (
        <Suspense fallback={null}>
          <RefreshFailedView failed={failed} style={style} />
        </Suspense>
      ) : null}
    </div>
  );
}
