export * from './pendingVocabularies';
export * from './pendingAttempts';
export { withLock } from './locks';
export { makeQueueEntryId } from './queueStorage';
export { countQueuedWork, drainQueues, dropQueuedWork, type DrainOptions, type QueuesDrainResult } from './queuedWork';
export { isRetryableStatus, outcomeOfStatus, type ReplayOutcome } from './replayOutcome';
export { loadOfflineQueues } from './loadOfflineQueues';
export { useOfflineQueueSync } from './useOfflineQueueSync';
export { useQueuedFates, type QueuedFate } from './queuedFates';
export {
  isQueueStorageError,
  isQueueStorageUnavailable,
  QueueStorageError,
  queuedBecauseNow,
  storageFailureOfQueued,
  subscribeQueueStorageStatus,
  type QueuedBecause,
} from './storageStatus';
