// The failure itself, drawn only when a load failed: its own chunk, so that no first screen
// carries it.
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { resolveErrorMessage, toApiError } from '@/api/core';
import { EmptyState } from '@/design';
import { hasFailed, type LoadResult } from './loadResult';

/** Says why the loads failed and offers Retry, which loads the failed ones again, and Back when given where. */
export default function LoadFailedView({ loads, backTo }: { loads: readonly LoadResult[]; backTo?: string }) {
  const { t } = useTranslation('errors');
  const { t: common } = useTranslation('common');
  const navigate = useNavigate();
  const failed = loads.filter(hasFailed);
  // A failed load keeps its error while it is tried again (the query cache keeps it).
  const error = failed.find((load) => load.isError)?.error;
  return (
    <div data-testid="load-failed" style={{ flex: 1, display: 'flex', minHeight: 200 }}>
      <EmptyState
        tone="error"
        icon="triangle-exclamation"
        message={resolveErrorMessage(toApiError(error), t)}
        actionLabel={common('routeError.retry')}
        onPressAction={() => failed.forEach((load) => void load.refetch())}
        secondaryActionLabel={backTo === undefined ? undefined : common('back')}
        onPressSecondaryAction={backTo === undefined ? undefined : () => void navigate(backTo)}
      />
    </div>
  );
}
