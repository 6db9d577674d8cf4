import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { placeSpotlight, useSpotlightIndex } from '@/design';
import { isTourVisible, revealShift } from './tourRules';

const window1280 = { x: 0, y: 0, width: 1280, height: 832 };

describe('spotlight placement', () => {
  it.each([
    ['below a target high up', { x: 100, y: 100, width: 200, height: 50 }, 150, { top: 168, left: 12, below: true }],
    ['above a target near the bottom', { x: 600, y: 700, width: 80, height: 40 }, 150, { top: 532, left: 420, below: false }],
    ['at the right edge', { x: 1250, y: 100, width: 30, height: 30 }, 150, { top: 148, left: 828, below: true }],
    ['clamped 14 from the top', { x: 600, y: 5, width: 80, height: 700 }, 150, { top: 14, left: 420, below: false }],
  ])('places the card %s', (_name, target, cardHeight, expected) => {
    const placement = placeSpotlight({ target, overlay: window1280, bottomInset: 0, cardHeight });
    expect({ top: placement.card.top, left: placement.card.left, below: placement.below }).toEqual(expected);
    expect(placement.card.width).toBe(440);
  });

  it('grows the hole by 4 and moves it into the overlay', () => {
    const placement = placeSpotlight({
      target: { x: 100, y: 100, width: 20, height: 10 },
      overlay: { x: 84, y: 0, width: 400, height: 700 },
      bottomInset: 0,
      cardHeight: 150,
    });
    expect(placement.hole).toEqual({ x: 12, y: 96, width: 28, height: 18 });
    expect(placement.card.width).toBe(376);
  });
});

describe('tour visibility', () => {
  const ready = { onboardingCompletedAt: '2024-01-01', helpGuideEnabled: true, completedTours: [] as string[] };
  it.each([
    ['ready', {}, true],
    ['a missing guide switch counts as on', { preferences: { onboardingCompletedAt: '2024-01-01' } }, true],
    ['dismissed on this screen', { dismissed: true }, false],
    ['skipped this page', { skipped: ['home-v4'] }, false],
    ['preferences not loaded', { preferences: undefined }, false],
    ['during the onboarding', { preferences: { ...ready, onboardingCompletedAt: null } }, false],
    ['guide turned off', { preferences: { ...ready, helpGuideEnabled: false } }, false],
    ['already completed', { preferences: { ...ready, completedTours: ['home-v4'] } }, false],
    ['another tour completed', { preferences: { ...ready, completedTours: ['statistics-v1'] } }, true],
  ])('%s: %s', (_name, change, visible) => {
    expect(isTourVisible({ code: 'home-v4', dismissed: false, skipped: [], preferences: ready, ...change })).toBe(visible);
  });
});

describe('scrolling a step into view', () => {
  it.each([
    [{ x: 0, y: 100, width: 10, height: 40 }, -76],
    [{ x: 0, y: 300, width: 10, height: 200 }, 120],
    [{ x: 0, y: 200, width: 10, height: 100 }, 0],
  ])('in an 800-high window %o shifts by %i', (rect, shift) => {
    expect(revealShift(rect, 800)).toBeCloseTo(shift);
  });
});

describe('spotlight steps', () => {
  it('moves between steps and finishes once on the last one without moving on', () => {
    let finished = 0;
    const { result } = renderHook(() => useSpotlightIndex(2, () => (finished += 1)));
    expect(result.current).toMatchObject({ index: 0, canGoBack: false, isLast: false });
    act(() => result.current.next());
    expect(result.current).toMatchObject({ index: 1, canGoBack: true, isLast: true });
    act(() => result.current.next());
    expect(finished).toBe(1);
    expect(result.current.index).toBe(1);
    act(() => result.current.back());
    expect(result.current.index).toBe(0);
  });
});
