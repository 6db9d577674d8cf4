import { useLayoutEffect, type CSSProperties } from 'react';
import type { Theme } from './createTheme';

/** The page-wide property the keyboard focus ring is drawn in (see kit.css). */
export const FOCUS_RING_PROPERTY = '--quillo-focus-ring';
/** The ground a floating control's ring is drawn on (see kit.css). */
export const FOCUS_GROUND_PROPERTY = '--quillo-focus-ground';

/**
 * Draws the keyboard focus ring in the theme's ink. A ring in the focused control's own text
 * colour vanishes where that colour is close to the ground around the control (dark text on a
 * light chip in the dark scheme); the ink is the colour made to read on that ground.
 */
export function useDocumentFocusRing(theme: Theme): void {
  const ring = theme.colors.ink;
  const ground = theme.colors.background;
  useLayoutEffect(() => {
    const root = document.documentElement;
    root.style.setProperty(FOCUS_RING_PROPERTY, ring);
    root.style.setProperty(FOCUS_GROUND_PROPERTY, ground);
    return () => {
      root.style.removeProperty(FOCUS_RING_PROPERTY);
      root.style.removeProperty(FOCUS_GROUND_PROPERTY);
    };
  }, [ring, ground]);
}

/** Style for a surface of its own colour: the focus rings of what it holds take `ink`, its text colour. */
export function focusRingOn(ink: string): CSSProperties {
  return { [FOCUS_RING_PROPERTY]: ink } as CSSProperties;
}
