import { useEffect } from 'react';
import { canTakeFocus, isReachable, isStillThere, nextInPlace, reachableIn, screenLanding } from './focusLanding';

// A screen drawn in place of another can take a while on a busy machine (its code, its data).
const WAIT_FOR_SCREEN_MS = 10_000;

/** The first control of what was drawn where `lost` was taken from, in the same commit. */
function inItsPlace(lost: Node, records: MutationRecord[]): HTMLElement | null {
  const removal = records.find((record) => [...record.removedNodes].some((node) => node === lost || node.contains(lost)));
  if (!removal) return null;
  const parent = removal.target;
  for (const record of records) {
    if (record.target !== parent) continue;
    for (const node of record.addedNodes) {
      if (!node.isConnected) continue;
      if (isReachable(node as Element)) return node as HTMLElement;
      const inside = node instanceof Element ? reachableIn(node)[0] : undefined;
      if (inside) return inside;
    }
  }
  return null;
}

/**
 * The page's last resort for the keyboard, mounted once: when the control the keyboard is on
 * goes away and nothing else gives the focus on (a region's own hand-over, a layer giving it
 * back to its opener), the focus goes to the first control of what was drawn in its place, else
 * lands on the screen (its main heading, else its first control), once the screen is there.
 * A control turned off while it holds the keyboard (a button that disables itself as it acts)
 * hands it to the next control in its layer or screen. Without it the focus falls to the page,
 * a screen reader says nothing, and the next Tab starts again at the window's buttons.
 * Only a control reached by the keyboard is followed: a press of the pointer moves no focus, and
 * a region marked `data-keeps-focus` is left to its own hand-over.
 */
export function useFocusRescue(): void {
  useEffect(() => {
    let holder: HTMLElement | null = null;
    let pending: { replacement: HTMLElement | null; until: number } | null = null;
    let timer: ReturnType<typeof setTimeout> | undefined;
    // A control turned off keeps the focus a moment before the browser drops it to the page.
    const dropped = () => !document.activeElement || document.activeElement === document.body || document.activeElement.matches(':disabled');

    const rescue = () => {
      if (!pending) return;
      if (!dropped()) {
        pending = null;
        return;
      }
      const target = canTakeFocus(pending.replacement) ? pending.replacement : screenLanding();
      if (target) {
        pending = null;
        target.focus();
      } else if (Date.now() > pending.until) {
        pending = null;
      }
    };
    const onFocusIn = (event: FocusEvent) => {
      const target = event.target;
      holder = target instanceof HTMLElement && target.matches(':focus-visible') ? target : null;
      pending = null;
    };
    const observer = new MutationObserver((records) => {
      if (!holder && !pending) return;
      if (!dropped()) return;
      if (holder) {
        // Still there and shown (again): it keeps the keyboard.
        if (isStillThere(holder)) return;
        // A region that hands its keyboard on itself (an exercise to its verdict and next item).
        if (holder.closest('[data-keeps-focus]')) {
          holder = null;
          return;
        }
        const replacement = holder.isConnected && holder.matches(':disabled') ? nextInPlace(holder) : inItsPlace(holder, records);
        pending = { replacement, until: Date.now() + WAIT_FOR_SCREEN_MS };
        holder = null;
      }
      // After the hand-overs that know better (a region's, a closing layer's) have had their turn.
      clearTimeout(timer);
      timer = setTimeout(rescue, 0);
    });
    document.addEventListener('focusin', onFocusIn);
    observer.observe(document.body, { childList: true, subtree: true, attributes: true, attributeFilter: ['hidden', 'inert', 'aria-hidden', 'style', 'disabled'] });
    return () => {
      clearTimeout(timer);
      observer.disconnect();
      document.removeEventListener('focusin', onFocusIn);
    };
  }, []);
}
