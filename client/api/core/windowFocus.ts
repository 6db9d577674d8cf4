// When a page counts as focused again. The query library watches page visibility only, but the
// desktop's main window stays visible behind the capture panel: coming back to it is a window
// focus, not a visibility change.
type FocusReport = (focused?: boolean) => void;

/**
 * Listens for visibility changes and window focus. Blur is deliberately not reported as a loss
 * of focus: the library pauses retries in an unfocused page, and a visible window behind the
 * panel should keep retrying.
 */
export function listenForWindowFocus(report: FocusReport): () => void {
  const reevaluate = () => report();
  window.addEventListener('visibilitychange', reevaluate, false);
  window.addEventListener('focus', reevaluate, false);
  return () => {
    window.removeEventListener('visibilitychange', reevaluate);
    window.removeEventListener('focus', reevaluate);
  };
}
