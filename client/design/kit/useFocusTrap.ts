import { createFocusTrap } from 'focus-trap';
import { useEffect, type RefObject } from 'react';
import { isReachable, screenLanding } from './focusLanding';

/**
 * Keeps the keyboard inside a modal layer (sheet, dialog, drawer, tour card) while `active`.
 * On open the focus moves to `initial` when it can take it (a sheet passes its own layer, so
 * reading starts at its top; a tour its main button), else to the layer's first control, else
 * to the layer itself. Tab and Shift+Tab cycle through the layer's controls, focus that lands
 * outside is brought back, and when the layer goes the focus returns to where it was before, or
 * to the screen (its heading, else its first control) when that is gone or was the page itself.
 * Escape and presses outside stay the layer's own business. Layers opened over one another
 * stack: the newest holds the keyboard, and the one beneath takes it back when it goes.
 */
export function useFocusTrap(active: boolean, layer: RefObject<HTMLElement | null>, initial?: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    const node = layer.current;
    if (!active || !node) return undefined;
    const trap = createFocusTrap(node, {
      initialFocus: () => {
        // Taken a moment after the layer opens: a learner already moving inside it stays where they are.
        const held = document.activeElement;
        if (held && held !== node && node.contains(held)) return false;
        const wanted = initial?.current;
        return wanted && node.contains(wanted) && !wanted.matches(':disabled') ? wanted : undefined;
      },
      fallbackFocus: node,
      escapeDeactivates: false,
      allowOutsideClick: true,
      returnFocusOnDeactivate: true,
      // A layer opened by address, or whose opener has gone, gives the keyboard to the screen.
      setReturnFocus: (previous) => (isReachable(previous) ? previous : (screenLanding() ?? false)),
      preventScroll: true,
      // Layout is not known everywhere a layer is drawn (unit tests); a hidden control is disabled anyway.
      tabbableOptions: { displayCheck: 'none' },
    });
    // A layer on a screen that a modal over it has made inert (a tour starting behind the share
    // modal) cannot be reached: holding the keyboard there would leave Tab dead in the modal. It
    // holds the keyboard only while nothing round it is inert. (A layer that makes itself inert as
    // it closes is let go by `active`, which gives the focus back.)
    let holding = false;
    const follow = () => {
      const inert = Boolean(node.parentElement?.closest('[inert]'));
      if (inert && holding) trap.deactivate({ returnFocus: false });
      else if (!inert && !holding) trap.activate();
      holding = !inert;
    };
    follow();
    const inertChanges = new MutationObserver(follow);
    inertChanges.observe(document.body, { subtree: true, attributes: true, attributeFilter: ['inert'] });
    // The trap moves the focus without scrolling (a sheet opening must not jump); when Tab wraps
    // round to a control scrolled out of the layer, the layer scrolls to show it.
    const reveal = (event: FocusEvent) => {
      if (event.target instanceof HTMLElement && event.target !== node) event.target.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
    };
    node.addEventListener('focusin', reveal);
    return () => {
      inertChanges.disconnect();
      node.removeEventListener('focusin', reveal);
      if (holding) trap.deactivate();
    };
  }, [active, layer, initial]);
}
