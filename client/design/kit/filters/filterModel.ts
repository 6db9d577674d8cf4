// The filter controls' shared shape: groups of tokens, and where a popover card goes.

export interface FilterToken {
  id: string;
  label: string;
  /** How many entries the filter would match. */
  count?: number;
  isActive: boolean;
  onPressIn?: () => void;
  onPress: () => void;
}

export interface FilterGroup {
  id: string;
  label?: string;
  tokens: readonly FilterToken[];
}

export interface FilterAnchor {
  x: number;
  y: number;
}

export function hasActiveFilters(groups: readonly FilterGroup[]): boolean {
  return groups.some((group) => group.tokens.some((token) => token.isActive));
}

/** The active tokens in group order, then token order. */
export function activeFilterTokens(groups: readonly FilterGroup[]): FilterToken[] {
  return groups.flatMap((group) => group.tokens.filter((token) => token.isActive));
}

export const POPOVER_EDGE = 12;
export const POPOVER_GAP = 8;

/**
 * The popover card's place inside its layer: under the anchor, kept 12 from either edge
 * (only the anchor counts until the layer's width is known).
 */
export function popoverPosition(
  anchor: FilterAnchor,
  layer: { x: number; y: number; width: number | null },
  cardWidth: number,
): { left: number; top: number } {
  const fromAnchor = anchor.x - layer.x;
  const left =
    layer.width === null
      ? Math.max(POPOVER_EDGE, fromAnchor)
      : Math.max(POPOVER_EDGE, Math.min(fromAnchor, layer.width - cardWidth - POPOVER_EDGE));
  return { left, top: anchor.y - layer.y + POPOVER_GAP };
}

/** Calls back with an element's bottom-left corner in window coordinates (0, 0 when it cannot be measured). */
export function measureFilterAnchor(element: Element | null | undefined, callback: (anchor: FilterAnchor) => void): void {
  try {
    const box = element?.getBoundingClientRect();
    if (box && Number.isFinite(box.left) && Number.isFinite(box.top)) {
      callback({ x: box.left, y: box.top + box.height });
      return;
    }
  } catch {
    // Fall through to the origin: a detached element has nothing to measure.
  }
  callback({ x: 0, y: 0 });
}
