import { act, renderHook } from '@testing-library/react';
import type { PointerEvent } from 'react';
import { describe, expect, it } from 'vitest';
import { useSwipeReveal } from './useSwipeReveal';

const WIDTH = 96;

function pointer(x: number): PointerEvent<HTMLElement> {
  return { button: 0, clientX: x, clientY: 50, pointerId: 1, currentTarget: { setPointerCapture: () => undefined } } as unknown as PointerEvent<HTMLElement>;
}

/** One gesture from `from` through `moves`, handled as one busy page would: no render between its events. */
function swipe(result: { current: ReturnType<typeof useSwipeReveal> }, from: number, moves: number[]) {
  act(() => {
    const { handlers } = result.current;
    handlers.onPointerDown(pointer(from));
    for (const x of moves) handlers.onPointerMove(pointer(x));
    handlers.onPointerUp(pointer(moves.at(-1) ?? from));
  });
}

describe('useSwipeReveal', () => {
  it.each([
    { name: 'a release past half the action opens it', moves: [140, 80], open: true, offset: -WIDTH },
    { name: 'a release short of half springs back', moves: [185, 170], open: false, offset: 0 },
    { name: 'a move within the tap slop is no swipe', moves: [197], open: false, offset: 0 },
  ])('$name, judged by the last move even when no render came between the events', ({ moves, open, offset }) => {
    const { result } = renderHook(() => useSwipeReveal(WIDTH));
    swipe(result, 200, moves);
    expect(result.current.isOpen).toBe(open);
    expect(result.current.offset).toBe(offset);
  });

  it('an open row dragged back past half closes', () => {
    const { result } = renderHook(() => useSwipeReveal(WIDTH));
    swipe(result, 200, [140, 80]);
    swipe(result, 100, [130, 160]);
    expect(result.current.isOpen).toBe(false);
    expect(result.current.offset).toBe(0);
  });
});
