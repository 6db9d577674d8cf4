import { describe, expect, it } from 'vitest';
import { dragTravel, isScrolledToTop, PULL_MAX, PULL_THRESHOLD, WHEEL_BURST_GAP_MS, WHEEL_THRESHOLD, WheelPull, wheelPixels } from './pullGesture';

/** Feeds [dy, atTop, time] steps; answers the travel after each and the steps that refreshed. */
function run(steps: ReadonlyArray<readonly [number, boolean, number]>) {
  const wheel = new WheelPull();
  const results = steps.map(([dy, atTop, now]) => wheel.step(dy, atTop, now));
  return { travel: results.map((result) => Math.round(result.travel)), refreshed: results.flatMap((result, index) => (result.refresh ? [index] : [])) };
}

describe('wheel overscroll', () => {
  const gap = WHEEL_BURST_GAP_MS + 1;
  it.each([
    ['a burst that starts at the top refreshes once, when its upward travel reaches the threshold', [[-80, true, 0], [-60, true, 16], [-40, true, 32], [-80, true, 48]], [2]],
    ['scrolling up to the top and spinning on does not refresh', [[-100, false, 0], [-100, true, 16], [-100, true, 32], [-100, true, 48]], []],
    ['after a pause, a new burst at the top does', [[-100, false, 0], [-100, true, 16], [-100, true, 16 + gap], [-100, true, 32 + gap]], [3]],
    ['turning down inside the burst gives the pull up', [[-100, true, 0], [20, true, 16], [-100, true, 32], [-100, true, 48]], []],
    ['a burst keeps refreshing only once however long it runs', [[-200, true, 0], [-200, true, 16], [-200, true, 32]], [0]],
  ] as const)('%s', (_name, steps, refreshed) => {
    expect(run(steps).refreshed).toEqual(refreshed);
  });

  it('moves the indicator with the travel so far', () => {
    expect(run([[-WHEEL_THRESHOLD / 2, true, 0]]).travel).toEqual([PULL_THRESHOLD / 2]);
  });

  it('counts lines and pages in pixels', () => {
    expect([wheelPixels(-3, 0, 500), wheelPixels(-3, 1, 500), wheelPixels(-1, 2, 500)]).toEqual([-3, -48, -500]);
  });
});

describe('drag', () => {
  it('resists the finger and stops at its maximum', () => {
    expect([dragTravel(-20), dragTravel(2 * PULL_THRESHOLD), dragTravel(1000)]).toEqual([0, PULL_THRESHOLD, PULL_MAX]);
  });

  it('starts only where nothing between the touch and the view is scrolled down', () => {
    document.body.innerHTML = '<div id="root"><div id="inner"><span id="target"></span></div></div>';
    const root = document.getElementById('root') as HTMLElement;
    const inner = document.getElementById('inner') as HTMLElement;
    const target = document.getElementById('target');
    expect(isScrolledToTop(target, root)).toBe(true);
    Object.defineProperty(inner, 'scrollTop', { value: 40, configurable: true });
    expect(isScrolledToTop(target, root)).toBe(false);
    // Back at 0 already, but the last scroll event still said 40: the view was not resting at the top.
    Object.defineProperty(inner, 'scrollTop', { value: 0, configurable: true });
    expect(isScrolledToTop(target, root, new WeakMap([[inner, 40]]))).toBe(false);
    expect(isScrolledToTop(target, root, new WeakMap([[inner, 0]]))).toBe(true);
  });

  it('counts a header outside its view as scrolled with the view', () => {
    document.body.innerHTML =
      '<div id="root"><div id="header" data-scrolls-view="view"><button id="target"></button></div><div id="view"></div></div>';
    const root = document.getElementById('root') as HTMLElement;
    const view = document.getElementById('view') as HTMLElement;
    const target = document.getElementById('target');
    expect(isScrolledToTop(target, root)).toBe(true);
    Object.defineProperty(view, 'scrollTop', { value: 120, configurable: true });
    expect(isScrolledToTop(target, root)).toBe(false);
    Object.defineProperty(view, 'scrollTop', { value: 0, configurable: true });
    expect(isScrolledToTop(target, root, new WeakMap([[view, 30]]))).toBe(false);
  });
});
