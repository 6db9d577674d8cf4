import { useCallback, useEffect, useRef, useState, type PointerEvent, type RefObject } from 'react';
import type { DeckStep } from './deckModel';

const DRAG_CLAMP = 34;
const STEP_DISTANCE = 20;
const STEP_SPEED = 0.35;
const DRAG_SLOP = 6;
const WHEEL_STEP = 60;
const WHEEL_REST_MS = 350;

/** The step a released drag asks for, by its distance (px, down positive) and speed (px/ms). */
export function releaseStep(distance: number, speed: number): DeckStep | null {
  if (distance > STEP_DISTANCE || speed > STEP_SPEED) return 'down';
  if (distance < -STEP_DISTANCE || speed < -STEP_SPEED) return 'up';
  return null;
}

export interface WheelState {
  sum: number;
  restUntil: number;
}

/** Sums wheel deltas (restarting on a change of sign) and steps at 60, then rests for 350 ms. */
export function accumulateWheel(state: WheelState, deltaX: number, deltaY: number, now: number): { state: WheelState; step: DeckStep | null } {
  if (now < state.restUntil) return { state, step: null };
  const delta = Math.abs(deltaX) > Math.abs(deltaY) ? deltaX : deltaY;
  const sum = Math.sign(delta) !== Math.sign(state.sum) && state.sum !== 0 ? delta : state.sum + delta;
  if (Math.abs(sum) >= WHEEL_STEP) {
    return { state: { sum: 0, restUntil: now + WHEEL_REST_MS }, step: sum > 0 ? 'up' : 'down' };
  }
  return { state: { sum, restUntil: state.restUntil }, step: null };
}

interface Drag {
  y: number;
  x: number;
  taken: boolean;
  lastY: number;
  lastTime: number;
  speed: number;
}

/** Vertical drag (pointer) and wheel stepping of the deck; the deck follows the drag within ±34. */
export function usePhraseDeckGestures(
  target: RefObject<HTMLElement | null>,
  onStep: (step: DeckStep) => void,
  onDragActiveChange?: (active: boolean) => void,
) {
  const [offset, setOffsetState] = useState(0);
  const offsetRef = useRef(0);
  const setOffset = useCallback((value: number) => {
    offsetRef.current = value;
    setOffsetState(value);
  }, []);
  const drag = useRef<Drag | null>(null);
  // Outlives the drag itself: the click that follows its release must not count as a press.
  const moved = useRef(false);
  const wheel = useRef<WheelState>({ sum: 0, restUntil: 0 });
  const stepRef = useRef(onStep);
  stepRef.current = onStep;
  const activeRef = useRef(onDragActiveChange);
  activeRef.current = onDragActiveChange;

  const end = useCallback((release: boolean) => {
    const current = drag.current;
    drag.current = null;
    if (!current?.taken) return;
    activeRef.current?.(false);
    const step = release ? releaseStep(offsetRef.current, current.speed) : null;
    setOffset(0);
    if (step) stepRef.current(step);
  }, [setOffset]);

  useEffect(() => {
    const move = (event: globalThis.PointerEvent) => {
      const current = drag.current;
      if (!current) return;
      const dy = event.clientY - current.y;
      const dx = event.clientX - current.x;
      if (Math.max(Math.abs(dx), Math.abs(dy)) > DRAG_SLOP) moved.current = true;
      if (!current.taken) {
        if (Math.abs(dy) <= DRAG_SLOP || Math.abs(dy) <= Math.abs(dx)) return;
        current.taken = true;
        activeRef.current?.(true);
      }
      const elapsed = Math.max(1, event.timeStamp - current.lastTime);
      current.speed = (event.clientY - current.lastY) / elapsed;
      current.lastY = event.clientY;
      current.lastTime = event.timeStamp;
      setOffset(Math.max(-DRAG_CLAMP, Math.min(DRAG_CLAMP, dy)));
    };
    const up = () => end(true);
    const cancel = () => end(false);
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
    window.addEventListener('pointercancel', cancel);
    return () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      window.removeEventListener('pointercancel', cancel);
    };
  }, [end, setOffset]);

  // The page must not scroll under the deck's wheel, so the listener is not passive.
  useEffect(() => {
    const element = target.current;
    if (!element) return undefined;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      const next = accumulateWheel(wheel.current, event.deltaX, event.deltaY, performance.now());
      wheel.current = next.state;
      if (next.step) stepRef.current(next.step);
    };
    element.addEventListener('wheel', onWheel, { passive: false });
    return () => element.removeEventListener('wheel', onWheel);
  }, [target]);

  const onPointerDown = (event: PointerEvent<HTMLElement>) => {
    if (event.button !== 0) return;
    moved.current = false;
    drag.current = {
      y: event.clientY,
      x: event.clientX,
      taken: false,
      lastY: event.clientY,
      lastTime: event.timeStamp,
      speed: 0,
    };
  };

  return { offset, onPointerDown, wasDragged: () => moved.current };
}
