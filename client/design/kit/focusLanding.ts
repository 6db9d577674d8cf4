const TABBABLE = 'button, [href], input, select, textarea, [tabindex]';

function shown(element: HTMLElement): boolean {
  return element.checkVisibility?.({ visibilityProperty: true }) !== false && !element.closest('[inert], [aria-hidden="true"]');
}

/** A control the keyboard can reach and the learner can see. */
export function isReachable(element: Element | null): element is HTMLElement {
  return element instanceof HTMLElement && element.isConnected && element.tabIndex >= 0 && !element.matches(':disabled') && shown(element);
}

/** Still where the keyboard left it: on the page, shown and not turned off (a heading it landed on counts). */
export function isStillThere(element: HTMLElement): boolean {
  return element.isConnected && !element.matches(':disabled') && shown(element);
}

/** A control the keyboard can reach, or a shown layer that holds the keyboard itself (a sheet with nothing inside to reach). */
export function canTakeFocus(element: Element | null): element is HTMLElement {
  return isReachable(element) || (element instanceof HTMLElement && element.isConnected && element.matches('[role="dialog"][tabindex="-1"]') && shown(element));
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

/**
 * Where the keyboard goes on from `from` when it can no longer hold it (turned off while it held
 * it): the next control Tab reaches after it in its layer or screen, else the last one before it,
 * else the layer itself, which holds the keyboard while nothing inside can.
 */
export function nextInPlace(from: Element): HTMLElement | null {
  const layer = from.closest<HTMLElement>('[role="dialog"]');
  const scope = layer ?? from.closest('[role="main"], main') ?? document.body;
  const controls = reachableIn(scope);
  const after = controls.find((control) => from.compareDocumentPosition(control) & Node.DOCUMENT_POSITION_FOLLOWING && !from.contains(control));
  const before = controls.filter((control) => from.compareDocumentPosition(control) & Node.DOCUMENT_POSITION_PRECEDING).at(-1);
  return after ?? before ?? (layer && layer.tabIndex === -1 ? layer : null);
}
