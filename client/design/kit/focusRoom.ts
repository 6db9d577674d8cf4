import { useEffect, type CSSProperties } from 'react';

/** How far a focus ring reaches outside its control: its width and its offset (kit.css). */
export const FOCUS_RING_ROOM = 4;

export interface BoxPadding {
  top?: number;
  right?: number;
  bottom?: number;
  left?: number;
}

/**
 * Padding and margin for a box that clips what it holds (a scrolling row): each side gets at least
 * the ring's room, so the ring of a control at that edge shows whole, and the margin takes back
 * what was added, so the controls stand where the box's own `padding` puts them.
 */
export function ringRoom(padding: BoxPadding = {}): CSSProperties {
  const sides = [padding.top, padding.right, padding.bottom, padding.left].map((own = 0) => ({ own, room: Math.max(own, FOCUS_RING_ROOM) }));
  return {
    padding: sides.map(({ room }) => `${room}px`).join(' '),
    margin: sides.map(({ own, room }) => `${own - room}px`).join(' '),
  };
}

/**
 * How far to scroll so that the span [start, end] lies within [low, high]: the least move, none
 * when it already does. A span longer than the room is left alone while it covers the room, else
 * brought to its start.
 */
export function nearestShift(start: number, end: number, low: number, high: number): number {
  if (start >= low && end <= high) return 0;
  if (end - start > high - low) return start < low && end > high ? 0 : start - low;
  return start < low ? start - low : end - high;
}

const scrollable = (overflow: string) => overflow === 'auto' || overflow === 'scroll';
const px = (value: string) => Number.parseFloat(value) || 0;

/** The part of a scroll box that shows its content, less its scroll padding where the span still fits. */
function viewOf(box: HTMLElement, style: CSSStyleDeclaration, axis: 'x' | 'y', span: number): [number, number] {
  const port = box.getBoundingClientRect();
  const [start, client, outer, before, after] =
    axis === 'x'
      ? [port.left + box.clientLeft, box.clientWidth, port.right - px(style.borderRightWidth), px(style.scrollPaddingLeft), px(style.scrollPaddingRight)]
      : [port.top + box.clientTop, box.clientHeight, port.bottom - px(style.borderBottomWidth), px(style.scrollPaddingTop), px(style.scrollPaddingBottom)];
  // The client size is a whole number: rounded up, it would reach past the box's edge.
  const end = Math.min(start + client, outer);
  // A padding meant for the window's foot (the phone's tab bar) leaves a small box no room at all.
  return end - start - before - after >= span ? [start + before, end - after] : [start, end];
}

/**
 * Scrolls each box that scrolls round `element` just far enough to show it whole, with the room
 * its focus ring takes. The browser scrolls a control the keyboard reaches only when none of it
 * shows: one half out of its row or list stays cut off, its ring with it. The page itself never
 * scrolls: every screen scrolls in a box of its own.
 */
export function revealWhole(element: HTMLElement): void {
  for (let node: HTMLElement | null = element; node && node !== document.body; node = node.parentElement) {
    const style = getComputedStyle(node);
    if (node !== element) scrollToShow(node, style, element);
    // What stands fixed in the window moves with no box round it.
    if (style.position === 'fixed') return;
  }
}

function scrollToShow(box: HTMLElement, style: CSSStyleDeclaration, element: HTMLElement): void {
  const acrossX = scrollable(style.overflowX) && box.scrollWidth > box.clientWidth;
  const acrossY = scrollable(style.overflowY) && box.scrollHeight > box.clientHeight;
  if (!acrossX && !acrossY) return;
  const target = element.getBoundingClientRect();
  const shift = (axis: 'x' | 'y', start: number, end: number) => {
    const [low, high] = viewOf(box, style, axis, end - start + 2 * FOCUS_RING_ROOM);
    return nearestShift(start - FOCUS_RING_ROOM, end + FOCUS_RING_ROOM, low, high);
  };
  // Whole pixels, rounded outwards: a scroll position cut short would leave a sliver of the ring out.
  const outwards = (shift: number) => Math.sign(shift) * Math.ceil(Math.abs(shift));
  const left = acrossX ? outwards(shift('x', target.left, target.right)) : 0;
  const top = acrossY ? outwards(shift('y', target.top, target.bottom)) : 0;
  if (left !== 0 || top !== 0) box.scrollBy({ left, top });
}

/**
 * Follows Tab and Shift+Tab through the page: each control they reach is shown whole, ring and
 * all (`revealWhole`). Only these keys: a control focused by a screen itself may hold still on
 * purpose (a sheet sliding in, a field kept where the learner reads).
 */
export function useRevealTabbedFocus(): void {
  useEffect(() => {
    let tabbing = false;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Tab') return;
      tabbing = true;
      // The focus moves while the key's default action runs, before any timer.
      setTimeout(() => {
        tabbing = false;
      }, 0);
    };
    const onFocusIn = (event: FocusEvent) => {
      if (tabbing && event.target instanceof HTMLElement) revealWhole(event.target);
    };
    document.addEventListener('keydown', onKeyDown, true);
    document.addEventListener('focusin', onFocusIn);
    return () => {
      document.removeEventListener('keydown', onKeyDown, true);
      document.removeEventListener('focusin', onFocusIn);
    };
  }, []);
}
