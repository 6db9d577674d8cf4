export const CONTEXT_MENU_WIDTH = 168;
export const CONTEXT_MENU_ITEM_HEIGHT = 38;
export const CONTEXT_MENU_EDGE = 8;

export interface MenuPosition {
  x: number;
  y: number;
}

/** Where the menu opens for a right-click at (x, y), kept inside a page of the given size. */
export function clampMenuPosition(x: number, y: number, pageWidth: number, pageHeight: number): MenuPosition {
  const maxX = Math.max(CONTEXT_MENU_EDGE, pageWidth - CONTEXT_MENU_WIDTH - CONTEXT_MENU_EDGE);
  const maxY = Math.max(CONTEXT_MENU_EDGE, pageHeight - CONTEXT_MENU_ITEM_HEIGHT - CONTEXT_MENU_EDGE);
  return { x: Math.min(x, maxX), y: Math.min(y, maxY) };
}
