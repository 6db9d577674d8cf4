import { afterEach, expect, it, vi } from 'vitest';

afterEach(() => {
  vi.doUnmock('./offlineQueues');
  vi.resetModules();
});

it('fetches the queues again after a fetch that failed, and once they came, never again', async () => {
  vi.resetModules();
  let fetches = 0;
  let reachable = false;
  vi.doMock('./offlineQueues', async (original) => {
    fetches += 1;
    if (!reachable) throw new TypeError('Failed to fetch dynamically imported module');
    return original();
  });
  const { loadOfflineQueues } = await import('./loadOfflineQueues');

  await expect(loadOfflineQueues()).rejects.toThrow();
  reachable = true;
  const queues = await loadOfflineQueues();
  expect(typeof queues.enqueuePendingVocabulary).toBe('function');
  expect(await loadOfflineQueues()).toBe(queues);
  expect(fetches).toBe(2);
});
