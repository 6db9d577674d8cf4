const TABBABLE = 'button, [href], input, select, textarea, [tabindex]';

function shown(element: HTMLElement): boolean {
  return element.checkVisibility?.({ visibilityProperty: true }) !== false && !element.closest('[inert], [aria-hidden="true"]');
}

/** A control the keyboard can reach and the learner can see. */
export function isReachable(element: Element | null): element is HTMLElement {
  return element instanceof HTMLElement && element.isConnected && element.tabIndex >= 0 && !element.matches(':disabled') && shown(element);
}

/** The controls inside `root` that Tab reaches, in document order. */
export function reachableIn(root: ParentNode): HTMLElement[] {
  return [...root.querySelectorAll(TABBABLE)].filter(isReachable);
}

/**
 * Where the keyboard lands on the screen when what held it leaves nothing in its place: the
 * screen's main heading when the screen draws one, else its first control. The heading is made
 * focusable for it and marked, so it shows a ring there.
 */
export function screenLanding(): HTMLElement | null {
  const main = [...document.querySelectorAll<HTMLElement>('[role="main"], main')].find(shown);
  if (!main) return null;
  const heading = [...main.querySelectorAll<HTMLElement>('h1')].find((candidate) => {
    const box = candidate.getBoundingClientRect();
    return shown(candidate) && box.width > 1 && box.height > 1;
  });
  if (heading) {
    if (!heading.hasAttribute('tabindex')) heading.tabIndex = -1;
    heading.setAttribute('data-focus-landing', '');
    return heading;
  }
  return reachableIn(main)[0] ?? null;
}
