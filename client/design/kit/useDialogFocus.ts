import { createFocusTrap, type FocusTrap } from 'focus-trap';
import { useEffect, useLayoutEffect, useRef, type RefObject } from 'react';

let headingIds = 0;

/**
 * Keeps the keyboard inside an open dialog and gives it back where it was when the dialog closes.
 * The dialog is named by its first heading, so a screen reader announces the sheet's own title.
 */
export function useDialogFocus(dialog: RefObject<HTMLElement | null>, open: boolean): void {
  const trap = useRef<FocusTrap | null>(null);

  useLayoutEffect(() => {
    const node = dialog.current;
    if (!node || node.hasAttribute('aria-label')) return;
    const heading = node.querySelector<HTMLElement>('h1, h2, h3, h4, [role="heading"]');
    if (!heading) {
      node.removeAttribute('aria-labelledby');
      return;
    }
    if (!heading.id) heading.id = `dialog-title-${++headingIds}`;
    node.setAttribute('aria-labelledby', heading.id);
  });

  useEffect(() => {
    const node = dialog.current;
    if (!open || !node) return;
    const created = createFocusTrap(node, {
      initialFocus: node,
      fallbackFocus: node,
      // Escape and a press outside are the dialog's own ways to close; the trap leaves them alone.
      escapeDeactivates: false,
      allowOutsideClick: true,
      returnFocusOnDeactivate: true,
      tabbableOptions: { displayCheck: 'none' },
    });
    trap.current = created;
    created.activate();
    return () => {
      created.deactivate();
      trap.current = null;
    };
  }, [dialog, open]);
}
