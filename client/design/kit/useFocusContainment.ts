import { useEffect, type RefObject } from 'react';

const FOCUSABLE = 'button:not([disabled]), [href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

function focusablesIn(container: HTMLElement): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(FOCUSABLE)];
}

/**
 * Keeps keyboard focus inside a modal layer while it shows: focus moves to `initial` (else the
 * layer's first control), Tab and Shift+Tab cycle through the layer's controls, and focus that
 * lands outside is brought back. When the layer goes, focus returns to where it was before.
 * A layer that stops pointer events alone still lets the keyboard work the page beneath.
 */
export function useFocusContainment(
  active: boolean,
  container: RefObject<HTMLElement | null>,
  initial?: RefObject<HTMLElement | null>,
): void {
  useEffect(() => {
    if (!active) return undefined;
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const focusInside = () => {
      const layer = container.current;
      if (!layer) return;
      const target = initial?.current && !initial.current.matches(':disabled') ? initial.current : focusablesIn(layer)[0];
      target?.focus({ preventScroll: true });
    };
    focusInside();

    const onFocusIn = (event: FocusEvent) => {
      const layer = container.current;
      if (layer && event.target instanceof Node && !layer.contains(event.target)) focusInside();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      const layer = container.current;
      if (event.key !== 'Tab' || !layer) return;
      const controls = focusablesIn(layer);
      if (controls.length === 0) {
        event.preventDefault();
        return;
      }
      const position = controls.indexOf(document.activeElement as HTMLElement);
      const step = event.shiftKey ? -1 : 1;
      const next = position < 0 ? (event.shiftKey ? controls.length - 1 : 0) : (position + step + controls.length) % controls.length;
      event.preventDefault();
      controls[next]?.focus({ preventScroll: true });
    };
    document.addEventListener('focusin', onFocusIn);
    document.addEventListener('keydown', onKeyDown, true);
    return () => {
      document.removeEventListener('focusin', onFocusIn);
      document.removeEventListener('keydown', onKeyDown, true);
      if (before?.isConnected) before.focus({ preventScroll: true });
    };
  }, [active, container, initial]);
}
