import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useValueAfterPaint } from './useValueAfterPaint';

let frames: Array<FrameRequestCallback | null> = [];
let hidden = false;

/** Draws the frames asked for so far, as the browser would at its next refresh. */
function drawFrame() {
  const due = frames;
  frames = [];
  act(() => {
    for (const callback of due) callback?.(performance.now());
  });
}

function runTasks() {
  act(() => {
    vi.runOnlyPendingTimers();
  });
}

describe('useValueAfterPaint', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    frames = [];
    hidden = false;
    vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
    vi.stubGlobal('cancelAnimationFrame', (id: number) => {
      frames[id - 1] = null;
    });
    vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => (hidden ? 'hidden' : 'visible'));
  });
  afterEach(() => {
    cleanup();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
    vi.useRealTimers();
  });

  it('gives the first value at once and a change only in the task after the next frame', () => {
    const { result, rerender } = renderHook(({ value }) => useValueAfterPaint(value), { initialProps: { value: 'a' } });
    expect(result.current).toBe('a');
    rerender({ value: 'b' });
    runTasks();
    expect(result.current).toBe('a');
    drawFrame();
    // The frame itself still shows the old value: the render that follows comes after it.
    expect(result.current).toBe('a');
    runTasks();
    expect(result.current).toBe('b');
  });

  it('drops a change that a newer one replaced before the frame', () => {
    const rendered: string[] = [];
    const { rerender } = renderHook(
      ({ value }) => {
        const shown = useValueAfterPaint(value);
        rendered.push(shown);
        return shown;
      },
      { initialProps: { value: 'a' } },
    );
    rerender({ value: 'b' });
    rerender({ value: 'c' });
    expect(frames.filter((callback) => callback !== null)).toHaveLength(1);
    drawFrame();
    runTasks();
    expect(rendered.at(-1)).toBe('c');
    expect(rendered).not.toContain('b');
  });

  it('does not wait for a frame on a hidden page, which draws none', () => {
    hidden = true;
    const { result, rerender } = renderHook(({ value }) => useValueAfterPaint(value), { initialProps: { value: 1 } });
    rerender({ value: 2 });
    runTasks();
    expect(result.current).toBe(2);
  });
});
