import { useEffect, useRef } from 'react';
import { useReducedMotion } from '../theme/useReducedMotion';

/**
 * Scrolls the element into view each time `shown` becomes a new text (null: nothing shown). A
 * message that answers a tap far up a long sheet must be seen where it appears, not only announced.
 */
export function useRevealOnShow<T extends HTMLElement>(shown: string | null) {
  const ref = useRef<T>(null);
  const reducedMotion = useReducedMotion();
  useEffect(() => {
    if (shown === null) return;
    ref.current?.scrollIntoView?.({ block: 'nearest', behavior: reducedMotion ? 'auto' : 'smooth' });
  }, [shown, reducedMotion]);
  return ref;
}
