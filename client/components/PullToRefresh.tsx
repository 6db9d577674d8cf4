import { useEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { Spinner } from '@/design';
import {
  dragTravel,
  isScrolledToTop,
  PULL_THRESHOLD,
  WHEEL_BURST_GAP_MS,
  WheelPull,
  wheelPixels,
} from './pullGesture';
import type { PullToRefreshControl } from './usePullToRefresh';

export interface PullToRefreshProps {
  /** What `usePullToRefresh` returned. */
  control: PullToRefreshControl;
  /** Off where the layout has no pull to refresh (the page does not scroll). */
  enabled?: boolean;
  style?: CSSProperties;
  children: ReactNode;
}

const INDICATOR_SIZE = 36;
const RING = 8;
const RING_LENGTH = 2 * Math.PI * RING;

interface Drag {
  id: number;
  startX: number;
  startY: number;
  atTop: boolean;
  pulling: boolean;
  travel: number;
}

/** An element on the way up from the target that runs its own drag (a card stack) keeps the gesture. */
function ownsItsDrag(target: Element | null, root: Element): boolean {
  for (let element = target; element && element !== root; element = element.parentElement) {
    if (getComputedStyle(element).touchAction === 'none') return true;
  }
  return false;
}

/**
 * Wraps a scroll view (anywhere inside it) with pull to refresh in its desktop forms: a touch or
 * pen drag down while the view is at its top, or a touchpad or wheel overscroll at the top. Both
 * show the indicator and, past the threshold, call the control's `onRefresh`.
 */
export function PullToRefresh({ control, enabled = true, style, children }: PullToRefreshProps) {
  const root = useRef<HTMLDivElement>(null);
  const [travel, setTravel] = useState(0);
  const latest = useRef(control);
  latest.current = control;

  useEffect(() => {
    const element = root.current;
    if (!element || !enabled) return undefined;
    const wheel = new WheelPull();
    let drag: Drag | null = null;
    const reported = new WeakMap<Element, number>();
    const onScroll = (event: Event) => {
      if (event.target instanceof Element) reported.set(event.target, event.target.scrollTop);
    };
    let settle: ReturnType<typeof setTimeout> | undefined;
    const refresh = () => {
      if (!latest.current.refreshing) void latest.current.onRefresh();
    };

    const start = (id: number, x: number, y: number, target: EventTarget | null) => {
      if (!(target instanceof Element) || ownsItsDrag(target, element)) return;
      drag = { id, startX: x, startY: y, atTop: isScrolledToTop(target, element), pulling: false, travel: 0 };
    };
    /** Answers whether the move belongs to the pull (so the page must not scroll with it). */
    const move = (id: number, x: number, y: number): boolean => {
      if (!drag || drag.id !== id || !drag.atTop) return false;
      const dy = y - drag.startY;
      if (!drag.pulling) {
        // A sideways swipe (a row's actions) or a drag up is not a pull.
        if (dy <= 0 || Math.abs(x - drag.startX) > dy) {
          if (Math.abs(dy) > 6 || Math.abs(x - drag.startX) > 6) drag = null;
          return false;
        }
        drag.pulling = true;
        // A pen drags like a mouse: without this it would select text on its way down, and the
        // next press on that selection would start dragging the text instead of pulling.
        window.getSelection()?.removeAllRanges();
        element.style.userSelect = 'none';
      }
      drag.travel = dragTravel(dy);
      setTravel(drag.travel);
      return true;
    };
    /** A cancelled gesture (the system took it) never refreshes. */
    const end = (id: number, completed: boolean) => {
      if (!drag || drag.id !== id) return;
      const pulled = completed && drag.pulling && drag.travel >= PULL_THRESHOLD;
      drag = null;
      element.style.userSelect = '';
      setTravel(0);
      if (pulled) refresh();
    };

    const onTouchMove = (event: TouchEvent) => {
      const touch = event.changedTouches[0];
      if (touch && move(touch.identifier, touch.clientX, touch.clientY) && event.cancelable) event.preventDefault();
    };
    let touchTarget: EventTarget | null = null;
    const onTouchEnd = (event: TouchEvent) => {
      const touch = event.changedTouches[0];
      if (touch) end(touch.identifier, event.type === 'touchend');
      release();
    };
    // The rest of a touch goes to the element it began on, even when a refetch has taken that
    // element out of the page; so the listeners sit on it, not on the wrapper.
    const release = () => {
      touchTarget?.removeEventListener('touchmove', onTouchMove as EventListener);
      touchTarget?.removeEventListener('touchend', onTouchEnd as EventListener);
      touchTarget?.removeEventListener('touchcancel', onTouchEnd as EventListener);
      touchTarget = null;
    };
    const onTouchStart = (event: TouchEvent) => {
      release();
      const touch = event.touches.length === 1 ? event.touches[0] : undefined;
      if (!touch || !event.target) {
        drag = null;
        return;
      }
      start(touch.identifier, touch.clientX, touch.clientY, event.target);
      touchTarget = event.target;
      touchTarget.addEventListener('touchmove', onTouchMove as EventListener, { passive: false });
      touchTarget.addEventListener('touchend', onTouchEnd as EventListener);
      touchTarget.addEventListener('touchcancel', onTouchEnd as EventListener);
    };
    // A pen reports pointer events only; touches come through the touch events above.
    const onPointerDown = (event: PointerEvent) => {
      if (event.pointerType === 'pen') start(event.pointerId, event.clientX, event.clientY, event.target);
    };
    const onPointerMove = (event: PointerEvent) => {
      if (event.pointerType === 'pen' && move(event.pointerId, event.clientX, event.clientY)) event.preventDefault();
    };
    const onPointerUp = (event: PointerEvent) => {
      if (event.pointerType === 'pen') end(event.pointerId, event.type === 'pointerup');
    };
    const onWheel = (event: WheelEvent) => {
      // A piece that uses the wheel itself (a card stack) has already taken it.
      if (event.defaultPrevented || Math.abs(event.deltaX) > Math.abs(event.deltaY)) return;
      const target = event.target instanceof Element ? event.target : element;
      const dy = wheelPixels(event.deltaY, event.deltaMode, element.clientHeight);
      const now = performance.now();
      const step = wheel.step(dy, isScrolledToTop(target, element, reported), now);
      setTravel(step.travel);
      if (step.refresh) refresh();
      clearTimeout(settle);
      settle = setTimeout(() => setTravel(0), WHEEL_BURST_GAP_MS + 20);
    };

    element.addEventListener('touchstart', onTouchStart, { passive: true });
    element.addEventListener('pointerdown', onPointerDown);
    element.addEventListener('pointermove', onPointerMove, { passive: false });
    element.addEventListener('pointerup', onPointerUp);
    element.addEventListener('pointercancel', onPointerUp);
    element.addEventListener('wheel', onWheel, { passive: true });
    // Scroll events do not bubble; the capture phase sees those of every view inside.
    element.addEventListener('scroll', onScroll, { capture: true, passive: true });
    return () => {
      clearTimeout(settle);
      release();
      element.removeEventListener('touchstart', onTouchStart);
      element.removeEventListener('pointerdown', onPointerDown);
      element.removeEventListener('pointermove', onPointerMove);
      element.removeEventListener('pointerup', onPointerUp);
      element.removeEventListener('pointercancel', onPointerUp);
      element.removeEventListener('wheel', onWheel);
      element.removeEventListener('scroll', onScroll, { capture: true });
    };
  }, [enabled]);

  return (
    <div
      ref={root}
      data-testid="pull-to-refresh"
      aria-busy={control.refreshing || undefined}
      style={{ position: 'relative', flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column', ...style }}
    >
      {children}
      {enabled && <RefreshIndicator control={control} travel={travel} />}
    </div>
  );
}

function RefreshIndicator({ control, travel }: { control: PullToRefreshControl; travel: number }) {
  const refreshing = control.refreshing;
  const shown = refreshing ? PULL_THRESHOLD : travel;
  const progress = Math.min(travel / PULL_THRESHOLD, 1);
  let state = 'idle';
  if (refreshing) state = 'refreshing';
  else if (travel >= PULL_THRESHOLD) state = 'armed';
  else if (travel > 0) state = 'pulling';
  return (
    <div
      aria-hidden
      data-testid="refresh-indicator"
      data-state={state}
      style={{
        position: 'absolute',
        top: 0,
        left: '50%',
        zIndex: 5,
        width: INDICATOR_SIZE,
        height: INDICATOR_SIZE,
        marginLeft: -INDICATOR_SIZE / 2,
        borderRadius: '50%',
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        pointerEvents: 'none',
        backgroundColor: control.progressBackgroundColor,
        boxShadow: '0 2px 6px rgba(0, 0, 0, 0.18)',
        opacity: shown > 0 ? 1 : 0,
        transform: `translateY(${shown - INDICATOR_SIZE}px)`,
        transition: travel > 0 && !refreshing ? 'none' : 'transform 180ms ease-out, opacity 180ms ease-out',
      }}
    >
      {refreshing ? (
        <Spinner size={20} color={control.tintColor} />
      ) : (
        <svg width={INDICATOR_SIZE} height={INDICATOR_SIZE} viewBox={`0 0 ${INDICATOR_SIZE} ${INDICATOR_SIZE}`}>
          <circle
            cx={INDICATOR_SIZE / 2}
            cy={INDICATOR_SIZE / 2}
            r={RING}
            fill="none"
            stroke={control.colors[0]}
            strokeWidth={2.5}
            strokeLinecap="round"
            strokeDasharray={`${progress * RING_LENGTH * 0.8} ${RING_LENGTH}`}
            transform={`rotate(${-90 + progress * 270} ${INDICATOR_SIZE / 2} ${INDICATOR_SIZE / 2})`}
          />
        </svg>
      )}
    </div>
  );
}
