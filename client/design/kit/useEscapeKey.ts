import { useEffect } from 'react';

/**
 * The web view's stand-in for a system back request. An Escape it acts on is marked as
 * handled (default prevented), so the window chrome does not also minimise the window.
 */
export function useEscapeKey(active: boolean, onEscape: () => void, { skipHandled = false } = {}): void {
  useEffect(() => {
    if (!active) return undefined;
    const onKey = (event: KeyboardEvent) => {
      // skipHandled: an Escape that a handler before this one already acted on is left alone.
      if (event.key !== 'Escape' || (skipHandled && event.defaultPrevented)) return;
      event.preventDefault();
      onEscape();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [active, onEscape, skipHandled]);
}
