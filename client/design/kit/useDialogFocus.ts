import { useLayoutEffect, type RefObject } from 'react';
import { useFocusTrap } from './useFocusTrap';

let headingIds = 0;

/**
 * Keeps the keyboard inside an open dialog and gives it back where it was when the dialog closes.
 * The dialog is named by its first heading, so a screen reader announces the sheet's own title.
 */
export function useDialogFocus(dialog: RefObject<HTMLElement | null>, open: boolean): void {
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
  useFocusTrap(open, dialog, dialog);
}
