// What the waiting capture window prefetches, and in which order: the capture screen's code
// first, the language identifier in a later idle moment, nothing more once a capture came.
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { IdleCapturePanel } from './IdleCapturePanel';

const prefetch = vi.hoisted(() => {
  const idle: Array<() => void> = [];
  let routeArrived: () => void = () => undefined;
  return {
    idle,
    arriveRoute: () => routeArrived(),
    preloadRoute: vi.fn(
      () =>
        new Promise<void>((resolve) => {
          routeArrived = resolve;
        }),
    ),
    loadLanguageDetector: vi.fn(async () => undefined),
    /** Idle moments come when the test says so; a cancelled one never runs. */
    whenIdleAfterFirstScreen: vi.fn((run: () => void) => {
      idle.push(run);
      return () => {
        const at = idle.indexOf(run);
        if (at >= 0) idle.splice(at, 1);
      };
    }),
  };
});

vi.mock('./routePreload', () => ({
  preloadRoute: prefetch.preloadRoute,
  whenIdleAfterFirstScreen: prefetch.whenIdleAfterFirstScreen,
}));
vi.mock('@/capture', () => ({ CAPTURE_ROUTE: '/capture', loadLanguageDetector: prefetch.loadLanguageDetector }));

async function idleMoment() {
  await act(async () => prefetch.idle.shift()?.());
}

afterEach(() => {
  cleanup();
  prefetch.idle.length = 0;
  vi.clearAllMocks();
});

describe('IdleCapturePanel', () => {
  it('prefetches the capture screen, then the language identifier in a later idle moment', async () => {
    render(<IdleCapturePanel />);
    await idleMoment();
    expect(prefetch.preloadRoute).toHaveBeenCalledWith('/capture');
    await act(async () => prefetch.arriveRoute());
    expect(prefetch.loadLanguageDetector).not.toHaveBeenCalled();
    await idleMoment();
    expect(prefetch.loadLanguageDetector).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['before the first idle moment', false],
    ['while the capture screen is still on its way', true],
  ])('leaves the identifier to the capture screen when a capture comes %s', async (_, routeAsked) => {
    const { unmount } = render(<IdleCapturePanel />);
    if (routeAsked) await idleMoment();
    unmount();
    await act(async () => prefetch.arriveRoute());
    await idleMoment();
    expect(prefetch.preloadRoute).toHaveBeenCalledTimes(routeAsked ? 1 : 0);
    expect(prefetch.loadLanguageDetector).not.toHaveBeenCalled();
  });
});
