import { useEffect, type RefObject } from 'react';

const TABBABLE = 'button, [href], input, select, textarea, [tabindex]';

function isTabbable(element: Element): element is HTMLElement {
  return (
    element instanceof HTMLElement &&
    element.tabIndex >= 0 &&
    !element.matches(':disabled, [inert] *, [aria-hidden="true"] *') &&
    element.checkVisibility?.({ visibilityProperty: true }) !== false
  );
}

function follows(element: Node, mark: Node): boolean {
  return Boolean(mark.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING) && !mark.contains(element);
}

/**
 * The control now standing where `lost` stood: one inside what replaced it, else the first one at
 * or after the place it was taken from (its next sibling, or the end of its previous one), else
 * the last one before it, else the first one in what held it.
 */
function successor(region: HTMLElement, lost: Node, records: MutationRecord[]): HTMLElement | null {
  const candidates = [...region.querySelectorAll(TABBABLE)].filter(isTabbable);
  const removal = records.find((record) => [...record.removedNodes].some((node) => node === lost || node.contains(lost)));
  // What was drawn in its stead (a card turned from its button into its open face) comes first.
  const replacement = [...(removal?.addedNodes ?? [])].filter((node) => node.isConnected);
  const inReplacement = candidates.find((candidate) => replacement.some((node) => node === candidate || node.contains(candidate)));
  if (inReplacement) return inReplacement;
  const after = removal?.nextSibling?.isConnected ? removal.nextSibling : null;
  const before = removal?.previousSibling?.isConnected ? removal.previousSibling : null;
  const place = lost.isConnected ? lost : (after ?? before);
  // Its neighbours went with it (a pair of cards swapped): the first control in what held it.
  if (!place) return candidates.find((candidate) => removal?.target.contains(candidate)) ?? null;
  const next = candidates.find((candidate) =>
    place === after ? candidate === after || after.contains(candidate) || follows(candidate, after) : follows(candidate, place),
  );
  return next ?? candidates.filter((candidate) => !follows(candidate, place)).at(-1) ?? null;
}

/**
 * When the control holding the keyboard inside `region` is taken away (removed, or turned off)
 * by what it did, the focus moves on to the control now in its place, else to `fallback`,
 * instead of falling back to the page, where the next Tab would start again from the top.
 */
export function useFocusHandOver(region: RefObject<HTMLElement | null>, fallback?: () => HTMLElement | null | undefined): void {
  useEffect(() => {
    const node = region.current;
    if (!node) return undefined;
    let holder: HTMLElement | null = null;
    const remember = (event: FocusEvent) => {
      if (event.target instanceof HTMLElement) holder = event.target;
    };
    // A blur the learner made (a press elsewhere) lets go; one made by taking the control away does not.
    const release = (event: FocusEvent) => {
      const left = event.target;
      queueMicrotask(() => {
        const current = holder;
        if (current && current === left && current.isConnected && !current.matches(':disabled')) holder = null;
      });
    };
    const observer = new MutationObserver((records) => {
      const lost = holder;
      const active = document.activeElement;
      if (!lost || (active && active !== document.body && active !== lost)) return;
      const taken = records.some((record) => [...record.removedNodes].some((removed) => removed === lost || removed.contains(lost)));
      if (lost.isConnected && isTabbable(lost)) {
        // Moved to another place in the list (a card reordered): the browser dropped its focus.
        if (taken && active !== lost) lost.focus({ preventScroll: true });
        return;
      }
      holder = null;
      const target = successor(node, lost, records) ?? fallback?.();
      if (target && target !== lost) target.focus();
    });
    node.addEventListener('focusin', remember);
    node.addEventListener('focusout', release);
    observer.observe(node, { childList: true, subtree: true, attributes: true, attributeFilter: ['disabled'] });
    return () => {
      node.removeEventListener('focusin', remember);
      node.removeEventListener('focusout', release);
      observer.disconnect();
    };
  }, [region, fallback]);
}
