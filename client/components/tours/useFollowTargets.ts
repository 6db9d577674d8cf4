import { useCallback, useEffect, useRef } from 'react';
import { afterRunningAnimations } from '@/design';

// Whatever ends a move of a target or of a box around it: a transition or an animation.
const MOVE_ENDS = ['transitionend', 'transitioncancel', 'animationend', 'animationcancel'] as const;

/**
 * Keeps a tour's targets measured wherever they go while it shows. `remeasure` measures them all
 * and says whether any moved. It runs in the next frame after a transition or an animation ends
 * anywhere in the page, a scroll, a resize of the window, the web fonts' arrival, and whenever
 * `follow` is called (a target mounted or resized); after each measure that found a move it runs
 * again in the next frame, until the targets rest. Moves driven by script (Web Animations, which
 * send no events) are waited out: the page's running animations are awaited, then measured after.
 */
export function useFollowTargets(active: boolean, remeasure: () => boolean): () => void {
  const follower = useRef<() => void>(() => undefined);

  useEffect(() => {
    if (!active) return undefined;
    let frame = 0;
    let cancelWait: (() => void) | null = null;
    let live = true;
    const schedule = () => {
      if (frame === 0) frame = requestAnimationFrame(measure);
    };
    const follow = () => {
      schedule();
      cancelWait ??= afterRunningAnimations(() => {
        cancelWait = null;
        schedule();
      });
    };
    function measure() {
      frame = 0;
      // Something still moves: look again until it rests.
      if (remeasure()) follow();
    }
    follower.current = follow;
    for (const type of MOVE_ENDS) document.addEventListener(type, follow, true);
    // Scroll events do not bubble: the capture phase sees every scrolling box's.
    document.addEventListener('scroll', schedule, true);
    window.addEventListener('resize', schedule);
    document.fonts?.addEventListener('loadingdone', schedule);
    void document.fonts?.ready.then(() => live && schedule());
    follow();
    return () => {
      live = false;
      follower.current = () => undefined;
      cancelAnimationFrame(frame);
      cancelWait?.();
      for (const type of MOVE_ENDS) document.removeEventListener(type, follow, true);
      document.removeEventListener('scroll', schedule, true);
      window.removeEventListener('resize', schedule);
      document.fonts?.removeEventListener('loadingdone', schedule);
    };
  }, [active, remeasure]);

  return useCallback(() => follower.current(), []);
}
