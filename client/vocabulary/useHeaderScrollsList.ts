import { useCallback, useLayoutEffect, type KeyboardEvent, type RefObject } from 'react';
import { wheelPixels } from '@/components';
import { isTextTarget } from '@/components/isTextTarget';

/** The browsers' own step for an arrow key. */
const ARROW_STEP = 40;
/** Page Up and Page Down move most of a view, keeping a little of the last one in sight. */
const PAGE_SHARE = 0.875;

const KEY_TARGETS: Readonly<Record<string, (view: HTMLElement) => number>> = {
  ArrowDown: (view) => view.scrollTop + ARROW_STEP,
  ArrowUp: (view) => view.scrollTop - ARROW_STEP,
  PageDown: (view) => view.scrollTop + view.clientHeight * PAGE_SHARE,
  PageUp: (view) => view.scrollTop - view.clientHeight * PAGE_SHARE,
  Home: () => 0,
  End: (view) => view.scrollHeight,
};

/** Scrolls `view` by `dy` pixels; answers whether it moved. */
function scrollViewBy(view: HTMLElement | null, dy: number): boolean {
  if (!view || dy === 0) return false;
  const before = view.scrollTop;
  view.scrollTop = before + dy;
  return view.scrollTop !== before;
}

/**
 * The list's header stands above its scroll view, not inside it, so that scrolling repaints the
 * rows alone. A wheel, a touch drag or a scroll key over the header still moves the list, as it
 * would if the header scrolled with it. Answers the header's key handler.
 */
export function useHeaderScrollsList(header: RefObject<HTMLElement | null>, list: RefObject<HTMLElement | null>) {
  // Before the first paint: a wheel over the header that comes as soon as it shows is not lost.
  useLayoutEffect(() => {
    const element = header.current;
    if (!element) return undefined;
    const onWheel = (event: WheelEvent) => {
      const view = list.current;
      if (!view || event.defaultPrevented || event.ctrlKey || Math.abs(event.deltaX) > Math.abs(event.deltaY)) return;
      // A list already at its end is left alone, so a pull at its top still sees the wheel.
      if (scrollViewBy(view, wheelPixels(event.deltaY, event.deltaMode, view.clientHeight))) event.preventDefault();
    };
    let touch: { id: number; y: number } | null = null;
    const onTouchStart = (event: TouchEvent) => {
      const first = event.touches.length === 1 ? event.touches[0] : undefined;
      touch = first ? { id: first.identifier, y: first.clientY } : null;
    };
    const onTouchMove = (event: TouchEvent) => {
      const current = touch;
      const moved = current ? Array.from(event.changedTouches).find((point) => point.identifier === current.id) : undefined;
      if (!current || !moved) return;
      const dy = current.y - moved.clientY;
      current.y = moved.clientY;
      // A pull to refresh that took the move keeps it.
      if (event.defaultPrevented) return;
      if (scrollViewBy(list.current, dy) && event.cancelable) event.preventDefault();
    };
    const onTouchEnd = () => {
      touch = null;
    };
    element.addEventListener('wheel', onWheel, { passive: false });
    element.addEventListener('touchstart', onTouchStart, { passive: true });
    element.addEventListener('touchmove', onTouchMove, { passive: false });
    element.addEventListener('touchend', onTouchEnd);
    element.addEventListener('touchcancel', onTouchEnd);
    return () => {
      element.removeEventListener('wheel', onWheel);
      element.removeEventListener('touchstart', onTouchStart);
      element.removeEventListener('touchmove', onTouchMove);
      element.removeEventListener('touchend', onTouchEnd);
      element.removeEventListener('touchcancel', onTouchEnd);
    };
  }, [header, list]);

  // A React handler, so that a control in the header that uses the key itself has had it first.
  // React also brings it the keys of what the header opens elsewhere (the filter popover): those
  // are left to their own element.
  return useCallback(
    (event: KeyboardEvent<HTMLElement>) => {
      const view = list.current;
      const target = KEY_TARGETS[event.key];
      const inHeader = event.target instanceof Node && event.currentTarget.contains(event.target);
      if (!view || !target || !inHeader || event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey || isTextTarget(event.target)) return;
      event.preventDefault();
      view.scrollTo({ top: target(view) });
    },
    [list],
  );
}
