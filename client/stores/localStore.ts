// Thin access to the web view's local storage, which both desktop windows share.
// Reads and writes may throw (storage disabled, quota); callers decide what a failure means.

function storage(): Storage {
  if (typeof localStorage === 'undefined') throw new Error('local storage unavailable');
  return localStorage;
}

export function readStored(key: string): string | null {
  return storage().getItem(key);
}

export function writeStored(key: string, value: string): void {
  storage().setItem(key, value);
}

export function removeStored(key: string): void {
  storage().removeItem(key);
}

/** A write whose failure only costs persistence: the in-memory state still holds for the page. */
export function writeStoredQuietly(key: string, value: string): void {
  try {
    writeStored(key, value);
  } catch {
    // ignored: the value holds until the page reloads
  }
}
