import { useOfflineQueueSync } from '@/api/queues';

/** Runs the application-wide hooks once per page, in their fixed order; renders nothing. */
export function AppWideHooks() {
  useOfflineQueueSync();
  return null;
}
