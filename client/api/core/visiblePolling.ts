import { usePageVisible } from '@/hooks/usePageActivity';

/**
 * The query's own poll while its page is shown, none while it is hidden. The query library only
 * skips the fetch in the background; dropping the interval also stops its timer, and coming back
 * into view starts it again.
 */
export function usePollWhileVisible<T extends { refetchInterval?: unknown }>(options: T): T {
  return usePageVisible() ? options : { ...options, refetchInterval: false };
}
