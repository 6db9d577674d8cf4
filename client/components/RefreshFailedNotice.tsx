// A screen that keeps the data it had when a refresh of it failed says so, above that data: a
// line in the flow of the screen (it covers nothing), told politely, with Retry. It goes away by
// itself once a refresh succeeds.
import { lazy, Suspense, type CSSProperties } from 'react';
import type { RefreshResult } from './loadResult';

const RefreshFailedView = lazy(() => import('./RefreshFailedView'));

export interface RefreshFailedNoticeProps {
  loads: readonly RefreshResult[];
  /** Where the notice sits in the screen's layout (margins, width); applied while it shows. */
  style?: CSSProperties;
}

// While empty, the region is taken out of the flow: a flex parent gives it no gap and no room.
// It is not `display: contents`, under which WebKit leaves the message's text out of the
// region it reads out.
const EMPTY_REGION: CSSProperties = { position: 'absolute', width: 0, height: 0, overflow: 'hidden' };

export function RefreshFailedNotice({ loads, style }: RefreshFailedNoticeProps) {
  const failed = loads.filter((load) => load.isRefetchError);
  const shown = failed.length > 0;
  // The live region stays in the page while nothing failed, so that what appears in it is read out.
  return (
    <div role="status" data-testid="refresh-failed-region" style={shown ? style : EMPTY_REGION}>
      {shown ? (
        <Suspense fallback={null}>
          <RefreshFailedView failed={failed} />
        </Suspense>
      ) : null}
    </div>
  );
}
