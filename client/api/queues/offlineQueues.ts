// What a page does with the offline queues once a learner's work needs them: the replay, and the
// writes that keep a save or a choice on the device. The screens and hooks of every window's
// first screen reach these through loadOfflineQueues(), so the queues' storage (the database,
// its migration, the replay rules) is a chunk of its own that no first screen waits for.
export { drainQueues } from './queuedWork';
export { refreshAfterDrain } from './refreshAfterDrain';
export { enqueuePendingVocabulary } from './pendingVocabularies';
export { addPendingPreferences, dropSettledPreferences, readPendingPreferences } from './pendingPreferences';
