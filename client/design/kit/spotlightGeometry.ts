/** Where the spotlight's hole and its step card go, in the overlay's own coordinates. */

export interface SpotlightRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface SpotlightPlacementInput {
  /** The target in window coordinates. */
  target: SpotlightRect;
  /** Where the overlay itself sits in the window. */
  overlay: SpotlightRect;
  bottomInset: number;
  cardHeight: number;
}

export interface SpotlightPlacement {
  hole: SpotlightRect;
  below: boolean;
  card: { top: number; left: number; width: number };
}

export const HOLE_PADDING = 4;
export const CARD_GAP = 14;
export const CARD_EDGE = 12;
export const CARD_MAX_WIDTH = 440;
/** Room kept free above the lowest line for the window's own chrome. */
export const CARD_BOTTOM_RESERVE = 96;
export const DEFAULT_CARD_HEIGHT = 150;

export function placeSpotlight({ target, overlay, bottomInset, cardHeight }: SpotlightPlacementInput): SpotlightPlacement {
  const hole = {
    x: target.x - HOLE_PADDING - overlay.x,
    y: target.y - HOLE_PADDING - overlay.y,
    width: target.width + 2 * HOLE_PADDING,
    height: target.height + 2 * HOLE_PADDING,
  };
  const holeBottom = hole.y + hole.height;
  const lowest = overlay.height - bottomInset - CARD_BOTTOM_RESERVE;
  const below = lowest - holeBottom > cardHeight + CARD_GAP;
  const preferred = below ? holeBottom + CARD_GAP : hole.y - cardHeight - CARD_GAP;
  const top = Math.max(Math.min(preferred, lowest - cardHeight), CARD_GAP);
  const width = Math.min(CARD_MAX_WIDTH, overlay.width - 2 * CARD_EDGE);
  const left = Math.min(Math.max(hole.x + hole.width / 2 - width / 2, CARD_EDGE), overlay.width - width - CARD_EDGE);
  return { hole, below, card: { top, left, width } };
}

/** The element's rectangle in window coordinates; no answer when it cannot be measured. */
export function measureSpotlightTarget(element: Element | null | undefined, callback: (rect: SpotlightRect) => void): void {
  if (!element || typeof element.getBoundingClientRect !== 'function') return;
  const box = element.getBoundingClientRect();
  callback({ x: box.left, y: box.top, width: box.width, height: box.height });
}
