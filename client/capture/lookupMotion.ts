// The lookup view's small effects on the browser's own animation engine: the capture route draws
// the view before its first frame, so it brings no animation library with it. Each curve eases
// out, leg by leg; an endless pulse runs its way back in reverse.
import { EASE_OUT, type WebAnimation } from '../design';

/** A decorative back-and-forth between two keyframes, `legMs` each way, for as long as it runs. */
function pulse(from: Keyframe, to: Keyframe, legMs: number): WebAnimation {
  return { keyframes: [from, to], timing: { duration: legMs, iterations: Infinity, direction: 'alternate', easing: EASE_OUT } };
}

/** The "AI" mark of the sheet's header breathes while decorative loops may run. */
export const AI_PULSE = pulse({ opacity: 0.35 }, { opacity: 1 }, 900);
/** The sheet's look-up button swells while it can be pressed. */
export const LOOKUP_PULSE = pulse({ transform: 'scale(1)' }, { transform: 'scale(1.07)' }, 700);
/** How long a stopped header pulse takes back to rest. */
export const PULSE_SETTLE_MS = 200;

/** The save button fades in and out while a finished analysis waits to be saved. */
export const SAVE_PULSE = pulse({ opacity: 1 }, { opacity: 0.55 }, 800);
/** How long the save button takes back to rest, and its pop once saved. */
export const SAVE_SETTLE_MS = 220;
export const SAVED_POP: WebAnimation = {
  keyframes: [
    { transform: 'scale(1)', easing: EASE_OUT },
    { transform: 'scale(1.04)', easing: EASE_OUT },
    { transform: 'scale(1)' },
  ],
  timing: { duration: SAVE_SETTLE_MS },
};

const RESULT_MS = 240;
/** A result shown again for a selection it no longer matches is drawn faint. */
export const STALE_OPACITY = 0.45;
/** The result fades to and from its faint look. */
export const RESULT_FADE = `opacity ${RESULT_MS}ms ${EASE_OUT}`;

/** The result rises 14 pixels into place as it fades in to `opacity`, then follows its own style. */
export function resultEntrance(opacity: number): WebAnimation {
  return {
    keyframes: [
      { opacity: 0, transform: 'translateY(14px)' },
      { opacity, transform: 'none' },
    ],
    timing: { duration: RESULT_MS, easing: EASE_OUT, fill: 'backwards' },
  };
}
