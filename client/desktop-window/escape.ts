// Escape is shared by many handlers (menus, sheets, the shortcut recorder, the window chrome).
// A handler that acts on it marks the event, so handlers that run later leave it alone.

export function isEscapeKey(event: KeyboardEvent): boolean {
  return event.key === 'Escape';
}

/** Marks an Escape as handled and stops it from reaching other handlers. */
export function consumeEscape(event: KeyboardEvent): void {
  event.preventDefault();
  event.stopPropagation();
}

/** An Escape that an earlier handler has already acted on. */
export function isEscapeConsumed(event: KeyboardEvent): boolean {
  return event.defaultPrevented;
}
