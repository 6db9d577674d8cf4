import { useState } from 'react';

/**
 * A read's failure, kept while the failed read is tried again (the query library clears its
 * error for each new attempt) until an attempt brings the answer: the last failure is still the
 * news, and the screen does not flicker between it and nothing.
 */
export function useKeptFailure(error: unknown, loaded: boolean): unknown {
  const [kept, setKept] = useState<unknown>(null);
  if (loaded) {
    if (kept !== null) setKept(null);
    return null;
  }
  if (error && error !== kept) setKept(error);
  return error ?? kept;
}
