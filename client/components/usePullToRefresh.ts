import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useState } from 'react';
import { useTheme } from '@/design';

export interface PullToRefreshControl {
  refreshing: boolean;
  onRefresh: () => Promise<void>;
  tintColor: string;
  colors: readonly string[];
  progressBackgroundColor: string;
}

/** The state of a screen's pull to refresh: refetches every active query of the cache. */
export function usePullToRefresh(): PullToRefreshControl {
  const queryClient = useQueryClient();
  const theme = useTheme();
  const [refreshing, setRefreshing] = useState(false);
  const onRefresh = useCallback(async () => {
    setRefreshing(true);
    try {
      await queryClient.refetchQueries({ type: 'active' });
    } catch {
      // Each query reports its own failure; the indicator just stops.
    } finally {
      setRefreshing(false);
    }
  }, [queryClient]);
  return {
    refreshing,
    onRefresh,
    tintColor: theme.colors.ink,
    colors: [theme.colors.ink],
    progressBackgroundColor: theme.colors.backgroundRaised,
  };
}
