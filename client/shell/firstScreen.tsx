import { useEffect, type ReactNode } from 'react';

/** User-timing mark of the frame that first shows a screen of the window (read by bench/bundle). */
export const FIRST_SCREEN_MARK = 'quillo:first-screen';

let marked = false;

/**
 * Marks, once per page, the moment the window's first screen is drawn: the next animation
 * frame, or at once in a hidden window (the capture panel starts hidden and draws no frames).
 */
export function markFirstScreen(): void {
  if (marked || typeof performance?.mark !== 'function') return;
  marked = true;
  const mark = () => performance.mark(FIRST_SCREEN_MARK);
  if (document.visibilityState === 'hidden' || typeof requestAnimationFrame !== 'function') mark();
  else requestAnimationFrame(mark);
}

/** Renders its children and marks the first screen once they are on the page. */
export function FirstScreenMark({ children }: { children: ReactNode }) {
  useEffect(markFirstScreen, []);
  return children;
}
