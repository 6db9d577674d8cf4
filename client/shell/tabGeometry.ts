export const TAB_BAR_HEIGHT = 56;
export const TAB_BAR_BOTTOM = 15;
export const TAB_BAR_MAX_WIDTH = 480;
export const TAB_BAR_ITEM_COUNT = 5;
export const RAIL_WIDTH = 84;
export const TAB_INDICATOR_SIZE = 64;
/** The room at the foot of the phone's window that the tab bar and the fade above it (its scrim) cover. */
export const TAB_BAR_FADE_ROOM = TAB_BAR_HEIGHT + TAB_BAR_HEIGHT + TAB_BAR_BOTTOM;
/** How far above the window's foot a control the keyboard reaches is scrolled: clear of the bar and its fade, with a little air. */
export const TAB_BAR_CLEARANCE = TAB_BAR_FADE_ROOM + 8;

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export function resolveTabBarMargin(windowWidth: number): number {
  return Math.max(0.026 * windowWidth, (windowWidth - TAB_BAR_MAX_WIDTH) / 2);
}

export function resolveTabBarRect(windowWidth: number, windowHeight: number, bottomInset: number): Rect {
  const margin = resolveTabBarMargin(windowWidth);
  return {
    x: margin,
    y: windowHeight - (TAB_BAR_HEIGHT + TAB_BAR_BOTTOM + bottomInset),
    width: windowWidth - 2 * margin,
    height: TAB_BAR_HEIGHT,
  };
}

export function resolveTabItemRect(windowWidth: number, windowHeight: number, bottomInset: number, index: number): Rect {
  const bar = resolveTabBarRect(windowWidth, windowHeight, bottomInset);
  const slot = bar.width / TAB_BAR_ITEM_COUNT;
  const inset = 0.12 * slot;
  return { x: bar.x + slot * index + inset, y: bar.y, width: slot - 2 * inset, height: TAB_BAR_HEIGHT };
}

/** Left edge of the indicator disc under the focused tab, within the bar. */
export function resolveTabIndicatorX(barWidth: number, index: number): number {
  const slot = barWidth / TAB_BAR_ITEM_COUNT;
  return slot * index + (slot - TAB_INDICATOR_SIZE) / 2;
}

/**
 * The tab indicator's spring is given as origami tension 90 and friction 12; the animation
 * runtime wants stiffness and damping, converted with origami's own formulas.
 */
export function springFromOrigami(tension: number, friction: number): { stiffness: number; damping: number } {
  return { stiffness: (tension - 30) * 3.62 + 194, damping: (friction - 8) * 3 + 25 };
}

export const TAB_INDICATOR_SPRING = springFromOrigami(90, 12);
