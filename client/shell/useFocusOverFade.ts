import { useEffect, useState, type RefObject } from 'react';
import { FOCUS_RING_ROOM } from '@/design';

/**
 * Whether the control the keyboard is on lies in the fade drawn `fadeHeight` above the bar: the
 * fade would dim it and its focus ring there (the last control of a screen scrolled to its end
 * stays there). Followed as the focus moves, the page scrolls and the window changes size.
 */
export function useFocusOverFade(bar: RefObject<HTMLElement | null>, fadeHeight: number): boolean {
  const [over, setOver] = useState(false);
  useEffect(() => {
    const check = () => {
      const node = bar.current;
      const held = document.activeElement;
      if (!node || !(held instanceof HTMLElement) || held === document.body || node.contains(held) || !held.matches(':focus-visible')) {
        setOver(false);
        return;
      }
      const barTop = node.getBoundingClientRect().top;
      const box = held.getBoundingClientRect();
      setOver(box.height > 0 && box.bottom + FOCUS_RING_ROOM > barTop - fadeHeight && box.top - FOCUS_RING_ROOM < barTop);
    };
    check();
    const scroll = { capture: true, passive: true } as const;
    document.addEventListener('focusin', check);
    document.addEventListener('focusout', check);
    document.addEventListener('scroll', check, scroll);
    window.addEventListener('resize', check);
    return () => {
      document.removeEventListener('focusin', check);
      document.removeEventListener('focusout', check);
      document.removeEventListener('scroll', check, scroll);
      window.removeEventListener('resize', check);
    };
  }, [bar, fadeHeight]);
  return over;
}
