import { cleanup, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useEscapeKey } from './useEscapeKey';

afterEach(cleanup);

function pressEscape(handledBefore = false): KeyboardEvent {
  const event = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
  if (handledBefore) event.preventDefault();
  document.body.dispatchEvent(event);
  return event;
}

describe('useEscapeKey', () => {
  it('acts on Escape and marks it handled so the window chrome ignores it', () => {
    const onEscape = vi.fn();
    renderHook(() => useEscapeKey(true, onEscape));
    const event = pressEscape();
    expect(onEscape).toHaveBeenCalledTimes(1);
    expect(event.defaultPrevented).toBe(true);
  });

  it('does nothing while inactive', () => {
    const onEscape = vi.fn();
    renderHook(() => useEscapeKey(false, onEscape));
    expect(pressEscape().defaultPrevented).toBe(false);
    expect(onEscape).not.toHaveBeenCalled();
  });

  it.each([
    [false, 1],
    [true, 0],
  ])('with skipHandled, an Escape already handled before (%s) is acted on %i times', (handledBefore, calls) => {
    const onEscape = vi.fn();
    renderHook(() => useEscapeKey(true, onEscape, { skipHandled: true }));
    pressEscape(handledBefore);
    expect(onEscape).toHaveBeenCalledTimes(calls);
  });
});
