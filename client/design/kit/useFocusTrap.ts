import { createFocusTrap } from 'focus-trap';
import { useEffect, type RefObject } from 'react';

/**
 * Keeps keyboard focus inside a modal layer while `active`: focus moves to `initial` (when it
 * can take it, else the layer's first control, else the layer itself), Tab and Shift+Tab cycle
 * through the layer's controls, focus that lands outside is brought back, and when the layer
 * goes focus returns to where it was before. Escape and presses outside are left to the layer.
 */
export function useFocusTrap(active: boolean, container: RefObject<HTMLElement | null>, initial?: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    const node = container.current;
    if (!active || !node) return undefined;
    const trap = createFocusTrap(node, {
      initialFocus: () => {
        const wanted = initial?.current;
        return wanted && !wanted.matches(':disabled') ? wanted : undefined;
      },
      fallbackFocus: node,
      delayInitialFocus: false,
      escapeDeactivates: false,
      allowOutsideClick: true,
      returnFocusOnDeactivate: true,
      preventScroll: true,
      // Layout is not known everywhere the layer is drawn (tests), and a hidden control is disabled anyway.
      tabbableOptions: { displayCheck: 'none' },
    });
    trap.activate();
    return () => {
      trap.deactivate();
    };
  }, [active, container, initial]);
}
