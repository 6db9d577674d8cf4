import { useLayoutEffect, type RefObject } from 'react';

let headingIds = 0;

/** The dialog is named by its first heading, so a screen reader announces the sheet's own title. */
export function useDialogName(dialog: RefObject<HTMLElement | null>): void {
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
}
