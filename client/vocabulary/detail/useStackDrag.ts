import { animate, type AnimationPlaybackControls } from 'motion/react';
import { useCallback, useEffect, useLayoutEffect, useRef, type PointerEvent as ReactPointerEvent, type RefObject } from 'react';
import { clampDrag, createSpeedTracker, DRAG_SLOP, releaseStep, SPRING_BACK, type DragPointer } from './stackDrag';

interface Drag {
  pointerId: number;
  pointer: DragPointer;
  startY: number;
  taken: boolean;
  moved: boolean;
  speed: ReturnType<typeof createSpeedTracker>;
}

export interface StackDragOptions {
  /** The card in front, which follows the drag. */
  front: RefObject<HTMLElement | null>;
  /** The front card's key: the offset moves over to a new front card. */
  frontKey: string | undefined;
  onStep: (direction: 'up' | 'down') => void;
  onDragActiveChange?: (active: boolean) => void;
}

/**
 * Dragging the stack's front card up or down: a touch takes the gesture after a short vertical
 * move, the primary mouse button at once, and moves anywhere in the window carry the card along.
 * The offset is written to the card's `translate` directly (not through React) so that a drag
 * does not re-render the cards, and the layout animations of the cards keep their transform.
 */
export function useStackDrag({ front, frontKey, onStep, onDragActiveChange }: StackDragOptions) {
  const offset = useRef(0);
  const drag = useRef<Drag | null>(null);
  const spring = useRef<AnimationPlaybackControls | null>(null);
  const suppressClick = useRef(false);
  const detach = useRef<(() => void) | null>(null);
  const callbacks = useRef({ onStep, onDragActiveChange });
  useLayoutEffect(() => {
    callbacks.current = { onStep, onDragActiveChange };
  });

  const paint = useCallback(
    (value: number) => {
      offset.current = value;
      const card = front.current;
      if (card) card.style.translate = value === 0 ? '' : `0 ${value}px`;
    },
    [front],
  );

  // A new front card takes over the offset that is springing back; the card it replaces rests.
  const painted = useRef<HTMLElement | null>(null);
  useLayoutEffect(() => {
    if (painted.current && painted.current !== front.current) painted.current.style.translate = '';
    painted.current = front.current;
    paint(offset.current);
  }, [frontKey, front, paint]);

  const finish = useCallback(
    (release: { y: number; time: number } | null) => {
      const current = drag.current;
      drag.current = null;
      detach.current?.();
      detach.current = null;
      if (!current?.taken) return;
      callbacks.current.onDragActiveChange?.(false);
      if (release) {
        current.speed.add(release.time, release.y);
        const step = releaseStep(release.y - current.startY, current.speed.speed(), current.pointer);
        if (step) callbacks.current.onStep(step);
      }
      spring.current = animate(offset.current, 0, { ...SPRING_BACK, onUpdate: paint });
    },
    [paint],
  );

  useEffect(
    () => () => {
      spring.current?.stop();
      if (drag.current?.taken) callbacks.current.onDragActiveChange?.(false);
      drag.current = null;
      detach.current?.();
    },
    [],
  );

  const take = (current: Drag) => {
    current.taken = true;
    spring.current?.stop();
    callbacks.current.onDragActiveChange?.(true);
  };

  const onPointerDown = (event: ReactPointerEvent<HTMLElement>) => {
    if (drag.current || !event.isPrimary) return;
    const pointer: DragPointer = event.pointerType === 'mouse' ? 'mouse' : 'touch';
    if (pointer === 'mouse' && event.button !== 0) return;
    const current: Drag = { pointerId: event.pointerId, pointer, startY: event.clientY, taken: false, moved: false, speed: createSpeedTracker() };
    current.speed.add(event.timeStamp, event.clientY);
    drag.current = current;
    suppressClick.current = false;
    if (pointer === 'mouse') take(current);

    const onMove = (move: PointerEvent) => {
      if (move.pointerId !== current.pointerId) return;
      const distance = move.clientY - current.startY;
      if (Math.abs(distance) > DRAG_SLOP) current.moved = true;
      if (!current.taken) {
        if (Math.abs(distance) <= DRAG_SLOP) return;
        take(current);
      }
      current.speed.add(move.timeStamp, move.clientY);
      paint(clampDrag(distance));
    };
    const onUp = (up: PointerEvent) => {
      if (up.pointerId !== current.pointerId) return;
      // A drag that ends over a card behind is not a press on that card. A touch's click comes
      // from the browser's tap gesture, which can arrive well after this up, so the click is
      // held off until the next press rather than for a turn of the event loop.
      suppressClick.current = current.moved;
      finish({ y: up.clientY, time: up.timeStamp });
    };
    const onCancel = (cancel: PointerEvent) => {
      if (cancel.pointerId === current.pointerId) finish(null);
    };
    const onBlur = () => finish(null);
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
    window.addEventListener('pointercancel', onCancel);
    window.addEventListener('blur', onBlur);
    detach.current = () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
      window.removeEventListener('pointercancel', onCancel);
      window.removeEventListener('blur', onBlur);
    };
  };

  // A click made by a key (detail 0, as on a focused button) is never a drag's.
  const onClickCapture = (event: { detail: number; stopPropagation: () => void; preventDefault: () => void }) => {
    if (!suppressClick.current || event.detail === 0) return;
    suppressClick.current = false;
    event.stopPropagation();
    event.preventDefault();
  };

  return { onPointerDown, onClickCapture };
}
