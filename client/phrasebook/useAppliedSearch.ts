import { useEffect, useState } from 'react';

/** The list searches this long after the last keystroke. */
export const SEARCH_DELAY_MS = 260;

/** The trimmed text, applied once typing has paused. */
export function useAppliedSearch(text: string, delayMs = SEARCH_DELAY_MS): string {
  const trimmed = text.trim();
  const [applied, setApplied] = useState(trimmed);
  useEffect(() => {
    const timer = setTimeout(() => setApplied(trimmed), delayMs);
    return () => clearTimeout(timer);
  }, [trimmed, delayMs]);
  return applied;
}
