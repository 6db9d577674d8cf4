// A screen that reads the service tells "could not load" from "empty": when a load failed and
// nothing was kept from before, the screen shows this in place of its content (never its empty
// look, never an offer to create what may exist). Data kept from before stays on screen.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { resolveErrorMessage, toApiError } from '@/api/core';
import { EmptyState } from '@/design';

/** A load as the query library answers it. */
export interface LoadResult {
  data: unknown;
  isError: boolean;
  error: unknown;
  errorUpdateCount: number;
  refetch: () => unknown;
}

// A load that failed and is being tried again has no error for the moment: it still counts as
// failed, so the screen does not flicker between its error and a spinner at every retry.
const hasFailed = (load: LoadResult) => load.data === undefined && (load.isError || load.errorUpdateCount > 0);

/** Whether any of the loads failed with no data kept from before. */
export function anyLoadFailed(loads: readonly LoadResult[]): boolean {
  return loads.some(hasFailed);
}

/** Says why the loads failed and offers Retry, which loads the failed ones again. */
export function LoadFailedState({ loads }: { loads: readonly LoadResult[] }) {
  const { t } = useTranslation('errors');
  const { t: common } = useTranslation('common');
  const failed = loads.filter(hasFailed);
  // While a retry runs the load holds no error: the last one is kept to say why.
  const [lastError, setLastError] = useState<unknown>(null);
  const error = failed.find((load) => load.isError)?.error;
  if (error && error !== lastError) setLastError(error);
  return (
    <div data-testid="load-failed" style={{ flex: 1, display: 'flex', minHeight: 200 }}>
      <EmptyState
        tone="error"
        icon="triangle-exclamation"
        message={resolveErrorMessage(toApiError(error ?? lastError), t)}
        actionLabel={common('routeError.retry')}
        onPressAction={() => failed.forEach((load) => void load.refetch())}
      />
    </div>
  );
}
