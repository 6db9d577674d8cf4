import { useEffect } from 'react';

/** User-timing mark of the frame that first shows a screen of the window (read by bench/bundle). */
export const FIRST_SCREEN_MARK = 'quillo:first-screen';

let marked = false;
let reportShown: () => void = () => undefined;
const shown = new Promise<void>((resolve) => {
  reportShown = resolve;
});

/**
 * Marks, once per page, the moment the window's first screen is drawn: the next animation
 * frame, or at once in a hidden window (the capture panel starts hidden and draws no frames).
 */
export function markFirstScreen(): void {
  if (marked) return;
  marked = true;
  const mark = () => {
    performance.mark(FIRST_SCREEN_MARK);
    reportShown();
  };
  if (document.visibilityState === 'hidden' || typeof requestAnimationFrame !== 'function') mark();
  else requestAnimationFrame(mark);
}

/** Draws nothing; placed beside a screen, it marks the first screen once that screen is on the page. */
export function FirstScreenMark() {
  useEffect(markFirstScreen, []);
  return null;
}

/** Settles once the window's first screen is drawn: work that can wait waits for it. */
export function firstScreenShown(): Promise<void> {
  return shown;
}
