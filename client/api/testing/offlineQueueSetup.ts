// Vitest setup: jsdom has no IndexedDB, so the offline queues run on an in-memory one, emptied
// before each test. The page's open connection lets the deletion through and reopens on next use.
import 'fake-indexeddb/auto';
import { deleteDB } from 'idb';
import { beforeEach } from 'vitest';
import { QUEUE_DATABASE } from '@/api/queues/queueSchema';

beforeEach(async () => {
  await deleteDB(QUEUE_DATABASE);
});
