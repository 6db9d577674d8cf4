import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { UNFOCUSED_REST_MS, useDecorativeLoops, useLoopInterval, usePageVisible } from './usePageActivity';

let hidden = false;

function setHidden(value: boolean) {
  hidden = value;
  act(() => {
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

function fire(name: 'focus' | 'blur') {
  act(() => {
    window.dispatchEvent(new Event(name));
  });
}

describe('page activity', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    hidden = false;
    vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => (hidden ? 'hidden' : 'visible'));
  });
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
    vi.useRealTimers();
  });

  it('follows visibility, and lets decoration rest only after a long blur', () => {
    const { result } = renderHook(() => ({ visible: usePageVisible(), loops: useDecorativeLoops() }));
    expect(result.current).toEqual({ visible: true, loops: true });

    fire('blur');
    act(() => vi.advanceTimersByTime(UNFOCUSED_REST_MS - 1));
    expect(result.current).toEqual({ visible: true, loops: true });
    act(() => vi.advanceTimersByTime(1));
    expect(result.current).toEqual({ visible: true, loops: false });
    fire('focus');
    expect(result.current).toEqual({ visible: true, loops: true });

    setHidden(true);
    expect(result.current).toEqual({ visible: false, loops: false });
    // A hidden page keeps no timer of its own for the unfocused rest.
    fire('blur');
    expect(vi.getTimerCount()).toBe(0);
    setHidden(false);
    expect(result.current).toEqual({ visible: true, loops: true });
  });

  it('pauses a loop while hidden and resumes it from where it stood', () => {
    let ticks = 0;
    renderHook(() => useLoopInterval(() => (ticks += 1), 1_000));
    act(() => vi.advanceTimersByTime(2_500));
    expect(ticks).toBe(2);
    setHidden(true);
    expect(vi.getTimerCount()).toBe(0);
    act(() => vi.advanceTimersByTime(10_000));
    expect(ticks).toBe(2);
    setHidden(false);
    act(() => vi.advanceTimersByTime(1_000));
    expect(ticks).toBe(3);
  });
});
