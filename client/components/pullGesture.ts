// The arithmetic of pulling a scroll view down past its top, for the two desktop forms of the
// gesture: a touch or pen drag, and a touchpad or wheel overscroll. Kept free of the DOM's event
// objects so the rules can be tested on their own.

/** How far the indicator travels before a release refreshes. */
export const PULL_THRESHOLD = 64;
/** The indicator never travels further than this. */
export const PULL_MAX = 96;
/** A drag moves the indicator by this share of the finger's travel (the pull resists). */
export const PULL_RESISTANCE = 0.5;
/** Upward wheel travel, in pixels, that a burst starting at the top needs to refresh. */
export const WHEEL_THRESHOLD = 160;
/** Wheel events further apart than this start a new burst. */
export const WHEEL_BURST_GAP_MS = 180;

const LINE_PIXELS = 16;

/** Wheel delta in pixels, whatever unit the device reported it in. */
export function wheelPixels(deltaY: number, deltaMode: number, pageHeight: number): number {
  if (deltaMode === 1) return deltaY * LINE_PIXELS;
  if (deltaMode === 2) return deltaY * pageHeight;
  return deltaY;
}

/** The indicator's travel for a drag of `dy` pixels (downward positive). */
export function dragTravel(dy: number): number {
  return Math.min(Math.max(dy, 0) * PULL_RESISTANCE, PULL_MAX);
}

/** Marks a view's header that stands outside it (its value is the view's id): it scrolls with the view. */
export const SCROLLS_VIEW_ATTRIBUTE = 'data-scrolls-view';

/**
 * True when no element from `target` up to `root` (both included) is scrolled down, nor a view
 * whose header is among them. `reported` holds the offsets of the last scroll events: the
 * browser may scroll before a passive wheel event reaches the page, so a view whose last
 * reported offset was not 0 was not resting at the top, whatever its live offset says by then.
 */
export function isScrolledToTop(target: Element | null, root: Element, reported?: WeakMap<Element, number>): boolean {
  const scrolledDown = (element: Element) => element.scrollTop > 0 || (reported?.get(element) ?? 0) > 0;
  for (let element = target; element; element = element.parentElement) {
    if (scrolledDown(element)) return false;
    const view = element.getAttribute(SCROLLS_VIEW_ATTRIBUTE);
    const viewElement = view ? element.ownerDocument.getElementById(view) : null;
    if (viewElement && scrolledDown(viewElement)) return false;
    if (element === root) return true;
  }
  return false;
}

export interface WheelStep {
  /** The indicator's travel now. */
  travel: number;
  /** This event completed the pull: refresh now. */
  refresh: boolean;
}

/**
 * Wheel overscroll. Only a burst of wheel events that begins while the view is at its top can
 * pull: scrolling up to the top and spinning on (or a touchpad's glide) never refreshes, the
 * learner has to stop and pull again. A burst refreshes at most once.
 */
export class WheelPull {
  private lastAt = Number.NEGATIVE_INFINITY;
  private startedAtTop = false;
  private travelled = 0;
  private fired = false;

  /** `dy` in pixels, negative upward; `atTop` whether the view is at its top now. */
  step(dy: number, atTop: boolean, now: number): WheelStep {
    if (now - this.lastAt > WHEEL_BURST_GAP_MS) {
      this.startedAtTop = atTop;
      this.travelled = 0;
      this.fired = false;
    }
    this.lastAt = now;
    if (!this.startedAtTop || !atTop || this.fired) return { travel: 0, refresh: false };
    if (dy > 0) {
      // Turning back down gives the pull up.
      this.startedAtTop = false;
      this.travelled = 0;
      return { travel: 0, refresh: false };
    }
    this.travelled += -dy;
    if (this.travelled >= WHEEL_THRESHOLD) {
      this.fired = true;
      return { travel: PULL_THRESHOLD, refresh: true };
    }
    return { travel: (this.travelled / WHEEL_THRESHOLD) * PULL_THRESHOLD, refresh: false };
  }

  /** Whether the burst is over at `now` (the indicator can go back). */
  isIdle(now: number): boolean {
    return now - this.lastAt > WHEEL_BURST_GAP_MS;
  }
}
