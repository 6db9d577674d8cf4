// Both desktop windows (and a browser's tabs) drain the same queues, so each drain runs under
// a Web Lock shared by every page of the origin. Where the Web Locks API is missing (old
// engines, jsdom) an in-page chain gives the same exclusion within the page only.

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

/** Whether `withLock` excludes the other pages of the origin too, not just this page's own tasks. */
export function locksSpanPages(): boolean {
  return webLocks() !== null;
}

/** Runs `task` while holding the exclusive lock `name`, shared by every page of this origin. */
export function withLock<T>(name: string, task: () => Promise<T> | T): Promise<T> {
  const locks = webLocks();
  const asyncTask = async () => task();
  if (!locks) return withPageLock(name, asyncTask);
  return locks.request(name, { mode: 'exclusive' }, asyncTask) as Promise<T>;
}
