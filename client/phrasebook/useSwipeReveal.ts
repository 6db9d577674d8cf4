import { useCallback, useRef, useState, type PointerEvent } from 'react';

/** Movement below this is a tap, not a swipe. */
const TAP_SLOP = 6;

export interface SwipeReveal {
  offset: number;
  isOpen: boolean;
  close: () => void;
  handlers: {
    onPointerDown: (event: PointerEvent<HTMLElement>) => void;
    onPointerMove: (event: PointerEvent<HTMLElement>) => void;
    onPointerUp: (event: PointerEvent<HTMLElement>) => void;
    onPointerCancel: () => void;
  };
  /** True when the last pointer gesture moved the row: the click that follows it is not a press. */
  wasDragged: () => boolean;
}

/** A row that slides left to reveal one action of the given width, without overshoot. */
export function useSwipeReveal(actionWidth: number): SwipeReveal {
  const [offset, setOffset] = useState(0);
  const [isOpen, setOpen] = useState(false);
  const start = useRef<{ x: number; y: number; base: number } | null>(null);
  const dragged = useRef(false);
  // Where the row is as of the last move: a release is judged by it, not by the last render,
  // which can lag behind the pointer's moves on a busy page.
  const latest = useRef(0);
  const moveTo = useCallback((value: number) => {
    latest.current = value;
    setOffset(value);
  }, []);

  const close = useCallback(() => {
    setOpen(false);
    moveTo(0);
  }, [moveTo]);

  const onPointerDown = (event: PointerEvent<HTMLElement>) => {
    if (event.button !== 0) return;
    start.current = { x: event.clientX, y: event.clientY, base: isOpen ? -actionWidth : 0 };
    dragged.current = false;
  };
  const onPointerMove = (event: PointerEvent<HTMLElement>) => {
    const from = start.current;
    if (!from) return;
    const dx = event.clientX - from.x;
    if (!dragged.current) {
      if (Math.abs(dx) < TAP_SLOP || Math.abs(dx) < Math.abs(event.clientY - from.y)) return;
      dragged.current = true;
      event.currentTarget.setPointerCapture?.(event.pointerId);
    }
    moveTo(Math.min(0, Math.max(-actionWidth, from.base + dx)));
  };
  const onPointerUp = () => {
    const from = start.current;
    start.current = null;
    if (!from || !dragged.current) return;
    const open = latest.current < -actionWidth / 2;
    setOpen(open);
    moveTo(open ? -actionWidth : 0);
  };
  const onPointerCancel = () => {
    start.current = null;
    moveTo(isOpen ? -actionWidth : 0);
  };

  return {
    offset,
    isOpen,
    close,
    handlers: { onPointerDown, onPointerMove, onPointerUp, onPointerCancel },
    wasDragged: () => dragged.current,
  };
}
