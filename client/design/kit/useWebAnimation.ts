import { useLayoutEffect, useRef, type RefObject } from 'react';
import { settleAnimation } from './webAnimation';

export interface WebAnimation {
  keyframes: Keyframe[];
  timing: KeyframeEffectOptions;
}

export interface WebAnimationOptions {
  /**
   * When the key changes or the animation becomes `null`, the element eases from where the
   * animation had it to its own style over this long, instead of jumping there.
   */
  settleMs?: number;
}

/**
 * Plays a browser-native animation on the element once it is on the page (before its first frame
 * is drawn), and again whenever `replayKey` changes. The first keyframe holds through the delay and
 * the last one after the end. `null` plays nothing: the element shows its own style. Screens that
 * draw first use this instead of the animation library, so their first paint does not wait for it.
 */
export function useWebAnimation(
  ref: RefObject<Element | null>,
  animation: WebAnimation | null,
  replayKey: unknown,
  { settleMs }: WebAnimationOptions = {},
): void {
  // The animation is described afresh on every render; only the key says when it changes.
  const latest = useRef(animation);
  useLayoutEffect(() => {
    latest.current = animation;
  });
  useLayoutEffect(() => {
    const element = ref.current;
    const wanted = latest.current;
    if (!wanted || !element || typeof element.animate !== 'function') return undefined;
    const running = element.animate(wanted.keyframes, { fill: 'both', ...wanted.timing });
    return () => {
      if (settleMs === undefined) running.cancel();
      else settleAnimation(running, settleMs);
    };
  }, [ref, replayKey, settleMs]);
}
