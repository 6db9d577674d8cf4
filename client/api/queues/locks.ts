// Both desktop windows share local storage, so every read-modify-write of a queue and every
// drain runs under a Web Lock: the windows then never overwrite each other's enqueues and
// never send the same entry twice. Where the Web Locks API is missing (old engines, jsdom)
// an in-page chain gives the same exclusion within the page.

const pageChains = new Map<string, Promise<unknown>>();

function withPageLock<T>(name: string, task: () => Promise<T>): Promise<T> {
  const previous = pageChains.get(name) ?? Promise.resolve();
  const run = previous.then(task, task);
  const settled = run.then(
    () => undefined,
    () => undefined,
  );
  pageChains.set(name, settled);
  void settled.then(() => {
    if (pageChains.get(name) === settled) pageChains.delete(name);
  });
  return run;
}

function webLocks(): LockManager | null {
  if (typeof navigator === 'undefined') return null;
  const locks = (navigator as Navigator & { locks?: LockManager }).locks;
  return locks && typeof locks.request === 'function' ? locks : null;
}

/** Runs `task` while holding the exclusive lock `name`, shared by every page of this origin. */
export function withLock<T>(name: string, task: () => Promise<T> | T): Promise<T> {
  const locks = webLocks();
  const asyncTask = async () => task();
  if (!locks) return withPageLock(name, asyncTask);
  return locks.request(name, { mode: 'exclusive' }, asyncTask) as Promise<T>;
}
