import { render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useMeasuredWidth } from './useMeasuredWidth';

/** A row 300 wide with 12 px of padding each side: its content box is 276 wide. */
function stubLayout() {
  vi.stubGlobal(
    'ResizeObserver',
    class {
      constructor(private readonly callback: ResizeObserverCallback) {}
      observe(target: Element) {
        target.getBoundingClientRect = () => ({ width: 300, height: 20 }) as DOMRect;
        this.callback([{ target, contentRect: { width: 276, height: 20 } } as ResizeObserverEntry], this as never);
      }
      disconnect() {}
    },
  );
}

afterEach(() => vi.unstubAllGlobals());

describe('useMeasuredWidth', () => {
  it('measures the whole row, padding included, so callers take the padding off only once', () => {
    stubLayout();
    let measured: number | null = null;
    function Row() {
      const row = useMeasuredWidth<HTMLDivElement>();
      measured = row.width;
      return <div ref={row.ref} style={{ padding: '0 12px' }} />;
    }
    render(<Row />);
    expect(measured).toBe(300);
  });
});
