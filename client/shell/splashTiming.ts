import { luminanceOf, type BrandMarkColors } from '@/design';

export const SPLASH_BACKDROP_FADE_MS = 120;
export const SPLASH_MARK_DELAY_MS = 60;
export const SPLASH_MARK_SETTLE_MS = 300;
export const SPLASH_WORDMARK_DELAY_MS = 200;
export const SPLASH_WORDMARK_MS = 220;
export const SPLASH_HOLD_MS = 260;
export const SPLASH_FADE_OUT_MS = 250;
export const SPLASH_TOTAL_MS =
  Math.max(SPLASH_MARK_DELAY_MS + SPLASH_MARK_SETTLE_MS, SPLASH_WORDMARK_DELAY_MS + SPLASH_WORDMARK_MS) +
  SPLASH_HOLD_MS +
  SPLASH_FADE_OUT_MS;
export const SPLASH_DONE_MS = SPLASH_TOTAL_MS + 120;
export const SPLASH_REDUCED_MOTION_DONE_MS = SPLASH_HOLD_MS + SPLASH_FADE_OUT_MS + 400;

const SPLASH_INK = '#1A1A1A';

function fartherFrom(reference: string, first: string, second: string): string {
  const target = luminanceOf(reference);
  return Math.abs(luminanceOf(second) - target) > Math.abs(luminanceOf(first) - target) ? second : first;
}

/** The wordmark takes whichever of the mark's colours stands out more against the page. */
export function splashWordmarkColor(variant: BrandMarkColors, background: string, scheme: 'light' | 'dark'): string {
  const pick = fartherFrom(background, variant.paper, variant.die);
  return scheme === 'light' ? fartherFrom(background, SPLASH_INK, pick) : pick;
}

/**
 * Quadratic easings of the splash's fades as CSS timing functions: a quadratic curve raised to a
 * cubic one, so they are exact (ease-out 1 − (1 − t)², ease-in t²).
 */
export const EASE_OUT_QUAD = 'cubic-bezier(0.3333, 0.6667, 0.6667, 1)';
export const EASE_IN_QUAD = 'cubic-bezier(0.3333, 0, 0.6667, 0.3333)';
/** The mark's settle: a fast start that glides to rest. */
export const MARK_SETTLE_EASE = 'cubic-bezier(0.2, 0, 0, 1)';
