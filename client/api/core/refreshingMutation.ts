import { useMutation, useQueryClient, type QueryKey } from '@tanstack/react-query';
import { isOutcomeUnknown } from './writeOutcome';

/**
 * The `onError` of a write that changes cached data: when the failure leaves open whether the
 * service acted, `refresh` runs (not awaited), so the screen shows what the service holds and
 * not what it held before the write.
 */
export function refreshWhenOutcomeUnknown(refresh: () => Promise<unknown>): (error: unknown) => void {
  return (error) => {
    if (isOutcomeUnknown(error)) void refresh();
  };
}

/** A mutation that, once it succeeds, refetches the cached query it changed (and waits for it); see also `refreshWhenOutcomeUnknown`. */
export function useRefreshingMutation<TData, TVariables = void>(
  queryKey: QueryKey,
  mutationFn: (variables: TVariables) => Promise<TData>,
) {
  const queryClient = useQueryClient();
  const refresh = () => queryClient.invalidateQueries({ queryKey });
  return useMutation({ mutationFn, onSuccess: refresh, onError: refreshWhenOutcomeUnknown(refresh) });
}
