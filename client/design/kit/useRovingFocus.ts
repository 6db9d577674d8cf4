import { useLayoutEffect, type RefObject } from 'react';

const NEXT_KEYS = new Set(['ArrowRight', 'ArrowDown']);
const PREVIOUS_KEYS = new Set(['ArrowLeft', 'ArrowUp']);

/**
 * A radio group or tab list is one Tab stop with the arrow keys inside: the chosen option (else
 * the first) is the group's stop, and an arrow, Home or End moves to another option and chooses
 * it, as a press would. `role` names the options ("radio" or "tab"); their chosen state is read
 * from `aria-checked` or `aria-selected`.
 */
export function useRovingFocus(group: RefObject<HTMLElement | null>, role: 'radio' | 'tab'): void {
  // After every render: the options and the chosen one may have changed.
  useLayoutEffect(() => {
    const node = group.current;
    if (!node) return undefined;
    const chosenAttribute = role === 'radio' ? 'aria-checked' : 'aria-selected';
    const options = () =>
      [...node.querySelectorAll<HTMLElement>(`[role="${role}"]`)].filter((option) => !option.matches(':disabled, [aria-disabled="true"]'));
    const settle = () => {
      const all = options();
      const stop =
        all.find((option) => option.contains(document.activeElement)) ?? all.find((option) => option.getAttribute(chosenAttribute) === 'true') ?? all[0];
      for (const option of all) option.tabIndex = option === stop ? 0 : -1;
    };
    settle();
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const all = options();
      const at = all.findIndex((option) => option === event.target);
      if (at < 0) return;
      let to: number;
      if (NEXT_KEYS.has(event.key)) to = (at + 1) % all.length;
      else if (PREVIOUS_KEYS.has(event.key)) to = (at - 1 + all.length) % all.length;
      else if (event.key === 'Home') to = 0;
      else if (event.key === 'End') to = all.length - 1;
      else return;
      event.preventDefault();
      const target = all[to];
      if (!target) return;
      for (const option of all) option.tabIndex = option === target ? 0 : -1;
      target.focus();
      if (target.getAttribute(chosenAttribute) !== 'true') target.click();
    };
    node.addEventListener('keydown', onKeyDown);
    node.addEventListener('focusin', settle);
    return () => {
      node.removeEventListener('keydown', onKeyDown);
      node.removeEventListener('focusin', settle);
    };
  });
}
