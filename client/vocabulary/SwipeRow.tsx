import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type PointerEvent, type ReactNode } from 'react';
import { Icon, typography, useTheme } from '@/design';

/** Presses this soon after a swipe closed are the end of that gesture, not a press. */
export const PRESS_AFTER_SWIPE_MS = 120;
/** A horizontal move longer than this (and longer than the vertical one) is a swipe. */
const SWIPE_SLOP = 8;
const SETTLE = 'transform 180ms ease-out';

export interface SwipeAction {
  key: string;
  label: string;
  icon: string;
  color: string;
  onPress: () => void;
}

export interface SwipeRowProps {
  actions: readonly SwipeAction[];
  /** Total width of the revealed actions. */
  width: number;
  /** A change closes an open swipe (e.g. selection mode ends). */
  closeSignal?: unknown;
  children: (controls: SwipeRowControls) => ReactNode;
}

/**
 * The swipe of a row that slides left to reveal its actions: the sliding element's ref and
 * pointer handlers, whether the actions are out, and whether a press now belongs to a swipe.
 * A change of `closeSignal` slides an open row shut; a change of `resetSignal` (a row that now
 * shows another item) puts it shut at once.
 * The slide moves the element's transform directly, so a list of these rows re-renders
 * nothing while a finger or the mouse drags, and the actions exist only once a row is swiped.
 */
export function useSwipe(width: number, closeSignal: unknown, resetSignal?: unknown) {
  const content = useRef<HTMLDivElement>(null);
  const gesture = useRef<{ id: number; x: number; y: number; base: number; dragging: boolean } | null>(null);
  const offset = useRef(0);
  const closedAt = useRef(0);
  const [revealed, setRevealedState] = useState(false);
  // The same, for effects that must not run again when it changes.
  const isRevealed = useRef(false);
  const setRevealed = useCallback((value: boolean) => {
    isRevealed.current = value;
    setRevealedState(value);
  }, []);

  const moveTo = useCallback((x: number, animated: boolean) => {
    offset.current = x;
    const element = content.current;
    if (!element) return;
    element.style.transition = animated ? SETTLE : 'none';
    element.style.transform = x === 0 ? '' : `translateX(${x}px)`;
  }, []);

  // A row that is not swiped is left alone: rows mount by the dozen while a list scrolls.
  const close = useCallback(() => {
    if (offset.current === 0) return;
    closedAt.current = Date.now();
    moveTo(0, true);
  }, [moveTo]);

  useEffect(() => {
    close();
  }, [closeSignal, close]);

  // Another word in the row: it shows shut at once, without the swipe it never had (before
  // paint, so the word is never drawn slid aside).
  useLayoutEffect(() => {
    if (offset.current === 0 && !isRevealed.current) return;
    gesture.current = null;
    moveTo(0, false);
    setRevealed(false);
  }, [resetSignal, moveTo, setRevealed]);

  /** Slides the actions out without a gesture: the keyboard's way to them. */
  const open = useCallback(() => {
    setRevealed(true);
    moveTo(-width, true);
  }, [moveTo, setRevealed, width]);

  const isSwipeBusy = useCallback(
    () => Boolean(gesture.current?.dragging) || offset.current !== 0 || Date.now() - closedAt.current < PRESS_AFTER_SWIPE_MS,
    [],
  );

  const handlers = {
    onPointerDown: (event: PointerEvent<HTMLDivElement>) => {
      if (event.button !== 0) return;
      gesture.current = { id: event.pointerId, x: event.clientX, y: event.clientY, base: offset.current, dragging: false };
    },
    onPointerMove: (event: PointerEvent<HTMLDivElement>) => {
      const current = gesture.current;
      if (!current || current.id !== event.pointerId) return;
      const dx = event.clientX - current.x;
      if (!current.dragging) {
        if (Math.abs(dx) < SWIPE_SLOP || Math.abs(dx) < Math.abs(event.clientY - current.y)) return;
        current.dragging = true;
        setRevealed(true);
        event.currentTarget.setPointerCapture(event.pointerId);
      }
      moveTo(Math.min(0, Math.max(-width, current.base + dx)), false);
    },
    onPointerUp: (event: PointerEvent<HTMLDivElement>) => onPointerEnd(event),
    onPointerCancel: (event: PointerEvent<HTMLDivElement>) => onPointerEnd(event),
    onTransitionEnd: () => {
      if (offset.current === 0) setRevealed(false);
    },
  };
  function onPointerEnd(event: PointerEvent<HTMLDivElement>) {
    const current = gesture.current;
    gesture.current = null;
    if (!current?.dragging || current.id !== event.pointerId) return;
    closedAt.current = Date.now();
    moveTo(offset.current < -width / 3 ? -width : 0, true);
  }

  return { ref: content, handlers, revealed, open, close, isSwipeBusy };
}

/**
 * The actions under a swiped row, at its right edge; each closes the swipe first. Out, they are
 * Tab stops; Escape slides them back and hands the keyboard back to the row.
 */
export function SwipeActions({
  actions,
  width,
  close,
  onEscape,
}: {
  actions: readonly SwipeAction[];
  width: number;
  close: () => void;
  /** Where the keyboard goes when the actions slide back: the row they belong to. */
  onEscape?: () => void;
}) {
  const theme = useTheme();
  return (
    <div
      data-swipe-actions
      onKeyDown={(event) => {
        if (event.key !== 'Escape') return;
        event.preventDefault();
        event.stopPropagation();
        close();
        onEscape?.();
      }}
      style={{ position: 'absolute', top: 0, bottom: 0, right: 0, width, display: 'flex' }}
    >
      {actions.map((action) => (
        <button
          key={action.key}
          type="button"
          data-swipe-action={action.key}
          onClick={(event) => {
            const hadFocus = event.currentTarget === document.activeElement;
            close();
            // Pressed from the keyboard, the action hands it back to the row, not to the page.
            if (hadFocus) onEscape?.();
            action.onPress();
          }}
          style={{
            flex: 1,
            minWidth: 0,
            border: 'none',
            cursor: 'pointer',
            backgroundColor: action.color,
            color: theme.inkOn(action.color),
            display: 'flex',
            flexDirection: 'column',
            alignItems: 'center',
            justifyContent: 'center',
            gap: 4,
            fontFamily: theme.fonts.base,
            fontSize: typography.size.micro,
            fontWeight: typography.weight.black,
            overflow: 'hidden',
          }}
        >
          <Icon name={action.icon} size={16} color={theme.inkOn(action.color)} />
          <span style={{ whiteSpace: 'nowrap', maxWidth: '100%', overflow: 'hidden' }}>{action.label}</span>
        </button>
      ))}
    </div>
  );
}

/** What a row's content gets from its swipe: whether a press now belongs to a swipe, and the keyboard's way to the actions. */
export interface SwipeRowControls {
  isSwipeBusy: () => boolean;
  /** Slides the actions out and puts the keyboard on the first of them. */
  openActions: () => void;
}

/** A row that slides left to reveal its actions; presses during and right after a swipe are ignored. */
export function SwipeRow({ actions, width, closeSignal, children }: SwipeRowProps) {
  const theme = useTheme();
  const swipe = useSwipe(width, closeSignal);
  const frame = useRef<HTMLDivElement>(null);
  const [focusActions, setFocusActions] = useState(false);
  const { open, isSwipeBusy } = swipe;
  const openActions = useCallback(() => {
    open();
    setFocusActions(true);
  }, [open]);
  const controls = useMemo(() => ({ isSwipeBusy, openActions }), [isSwipeBusy, openActions]);
  useEffect(() => {
    if (!focusActions || !swipe.revealed) return;
    setFocusActions(false);
    frame.current?.querySelector<HTMLElement>('[data-swipe-action]')?.focus();
  }, [focusActions, swipe.revealed]);
  return (
    <div
      ref={frame}
      style={{ position: 'relative', overflow: 'hidden' }}
      // The keyboard leaving the actions slides them back, as a press elsewhere would.
      onBlur={(event) => {
        const to = event.relatedTarget as Node | null;
        if (swipe.revealed && (event.target as HTMLElement).hasAttribute('data-swipe-action') && !(to && event.currentTarget.querySelector('[data-swipe-actions]')?.contains(to))) {
          swipe.close();
        }
      }}
    >
      {swipe.revealed && (
        <SwipeActions
          actions={actions}
          width={width}
          close={swipe.close}
          onEscape={() => frame.current?.querySelector<HTMLElement>('[data-swipe-content] [tabindex="0"]')?.focus()}
        />
      )}
      <div ref={swipe.ref} data-swipe-content {...swipe.handlers} style={{ position: 'relative', backgroundColor: theme.colors.background, touchAction: 'pan-y' }}>
        {children(controls)}
      </div>
    </div>
  );
}
