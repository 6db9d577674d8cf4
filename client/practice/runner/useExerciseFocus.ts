import { useCallback, useEffect, useRef, type FocusEvent, type KeyboardEvent } from 'react';

const FOCUSABLE = 'input:not([disabled]), textarea:not([disabled]), button:not([disabled]), [tabindex="0"]';

function focusDropped(): boolean {
  const active = document.activeElement;
  return active === null || active === document.body;
}

/**
 * Keeps the keyboard in the exercise. An answer disables the control that had focus and the next
 * item replaces the view, both of which drop focus to the page, so the next Tab would start again
 * at the side rail. Focus that was in the runner waits on the exercise area while the verdict
 * shows and moves to the next item's first control when it appears. Where the item has a Check
 * control, Enter on the waiting area or Ctrl+Enter anywhere in the runner presses it.
 */
export function useExerciseFocus(itemKey: string | undefined, done: boolean, check: (() => void) | null) {
  const viewRef = useRef<HTMLDivElement>(null);
  const holding = useRef(false);
  const shownItem = useRef(itemKey);

  const hold = useCallback(() => {
    requestAnimationFrame(() => {
      if (holding.current && focusDropped()) viewRef.current?.focus({ preventScroll: true });
    });
  }, []);

  const onFocus = useCallback(() => {
    holding.current = true;
  }, []);

  const onBlur = useCallback(
    (event: FocusEvent<HTMLElement>) => {
      const next = event.relatedTarget;
      if (next === null) hold();
      else if (!event.currentTarget.contains(next)) holding.current = false;
    },
    [hold],
  );

  useEffect(() => {
    if (done) hold();
  }, [done, hold]);

  useEffect(() => {
    if (shownItem.current === itemKey) return;
    shownItem.current = itemKey;
    const view = viewRef.current;
    if (!view || !holding.current) return;
    if (!focusDropped() && document.activeElement !== view) return;
    const first = view.querySelector<HTMLElement>(FOCUSABLE);
    (first ?? view).focus({ preventScroll: true });
  }, [itemKey]);

  const onKeyDown = useCallback(
    (event: KeyboardEvent<HTMLElement>) => {
      if (!check || event.key !== 'Enter' || event.altKey || event.shiftKey) return;
      if (event.target !== viewRef.current && !event.ctrlKey && !event.metaKey) return;
      event.preventDefault();
      check();
    },
    [check],
  );

  return { viewRef, rootProps: { onFocus, onBlur, onKeyDown } };
}
