import { describe, expect, it } from 'vitest';
import { resolveDisplayName, resolveInitial, toGreetingCase } from './naming';
import { decideProtectedGate, type ProtectedGateInput } from './protectedGate';
import { EASE_IN_QUAD, EASE_OUT_QUAD } from './splashTiming';
import {
  TAB_INDICATOR_SPRING,
  resolveTabBarMargin,
  resolveTabBarRect,
  resolveTabIndicatorX,
  resolveTabItemRect,
  springFromOrigami,
} from './tabGeometry';

describe('tab geometry', () => {
  it.each([
    { width: 1000, margin: 260, barWidth: 480 },
    { width: 400, margin: 10.4, barWidth: 379.2 },
  ])('a window $width wide', ({ width, margin, barWidth }) => {
    expect(resolveTabBarMargin(width)).toBeCloseTo(margin, 10);
    expect(resolveTabBarRect(width, 800, 0).width).toBeCloseTo(barWidth, 10);
  });

  it('places the bar 71 above the bottom inset', () => {
    expect(resolveTabBarRect(400, 800, 20)).toMatchObject({ y: 709, height: 56 });
  });

  it('gives the rectangle of the middle tab', () => {
    const rect = resolveTabItemRect(400, 800, 0, 2);
    expect(rect.x).toBeCloseTo(171.1808, 10);
    expect(rect.y).toBe(729);
    expect(rect.width).toBeCloseTo(57.6384, 10);
    expect(rect.height).toBe(56);
  });

  it('centres the indicator disc in the focused slot', () => {
    expect(resolveTabIndicatorX(480, 0)).toBe(16);
    expect(resolveTabIndicatorX(480, 4)).toBe(400);
  });
});

describe('motion constants', () => {
  it.each([
    // Origami's defaults (tension 40, friction 7) are known to be stiffness 230.2, damping 22.
    [40, 7, 230.2, 22],
    [90, 12, 411.2, 37],
  ])('origami tension %d / friction %d is stiffness %d, damping %d', (tension, friction, stiffness, damping) => {
    const spring = springFromOrigami(tension, friction);
    expect(spring.stiffness).toBeCloseTo(stiffness, 6);
    expect(spring.damping).toBeCloseTo(damping, 6);
  });

  it('settles the tab indicator just under critical damping (a small overshoot)', () => {
    const { stiffness, damping } = TAB_INDICATOR_SPRING;
    const ratio = damping / (2 * Math.sqrt(stiffness));
    expect(ratio).toBeGreaterThan(0.85);
    expect(ratio).toBeLessThan(1);
  });

  it('fades the splash with quadratic easings', () => {
    // Progress of a CSS cubic-bezier at time x, found by bisection on the curve's parameter.
    const cubicBezierAt = (curve: string, x: number): number => {
      const [x1 = 0, y1 = 0, x2 = 0, y2 = 0] = (/cubic-bezier\(([^)]*)\)/.exec(curve)?.[1] ?? '').split(',').map(Number);
      const along = (a: number, b: number, s: number) => 3 * a * s * (1 - s) ** 2 + 3 * b * s * s * (1 - s) + s ** 3;
      let low = 0;
      let high = 1;
      for (let step = 0; step < 60; step += 1) {
        const middle = (low + high) / 2;
        if (along(x1, x2, middle) < x) low = middle;
        else high = middle;
      }
      return along(y1, y2, low);
    };
    for (const t of [0, 0.1, 0.25, 0.5, 0.8, 1]) {
      expect(cubicBezierAt(EASE_OUT_QUAD, t)).toBeCloseTo(1 - (1 - t) ** 2, 3);
      expect(cubicBezierAt(EASE_IN_QUAD, t)).toBeCloseTo(t * t, 3);
    }
  });
});

describe('naming helpers', () => {
  it.each([
    [{ name: 'Ana', email: 'x@y.z' }, 'Ana'],
    [{ name: '', email: 'ana@example.com' }, 'ana'],
    [{ email: 'noat' }, 'noat'],
    [{}, ''],
    [null, ''],
  ])('display name of %j is %j', (user, expected) => {
    expect(resolveDisplayName(user)).toBe(expected);
  });

  it.each([
    [{ email: 'ana@example.com' }, 'en', 'A'],
    [{ name: '  ömer ' }, 'tr', 'Ö'],
    [{ name: 'istanbul' }, 'tr', 'İ'],
    [{ name: '😀 smile' }, 'en', '😀'],
    [{}, 'en', '?'],
  ])('initial of %j in %s is %s', (user, locale, expected) => {
    expect(resolveInitial(user, locale)).toBe(expected);
  });

  it.each([
    ['jOHN sMITH', 'en', 'John Smith'],
    ['iSMAİL ırmak', 'tr', 'İsmail Irmak'],
    ['a  b', 'en', 'A  B'],
    ['', 'en', ''],
  ])('greeting case of %j in %s', (text, locale, expected) => {
    expect(toGreetingCase(text, locale)).toBe(expected);
  });
});

describe('protected layout gate', () => {
  const base: ProtectedGateInput = {
    sessionLoading: false,
    signedIn: true,
    preferencesPending: false,
    preferencesSeen: true,
    preferencesLoaded: true,
    onboardingCompletedAt: '2026-01-01T00:00:00Z',
  };

  it.each<[string, Partial<ProtectedGateInput>, string]>([
    ['session still loading', { sessionLoading: true, signedIn: false }, 'wait'],
    ['signed out', { signedIn: false }, 'login'],
    ['first preferences load', { preferencesPending: true, preferencesSeen: false, preferencesLoaded: false, onboardingCompletedAt: undefined }, 'wait'],
    ['preferences refetching after a first answer', { preferencesPending: true }, 'tabs'],
    ['onboarding not finished', { onboardingCompletedAt: null }, 'onboarding'],
    ['onboarding empty text', { onboardingCompletedAt: '' }, 'onboarding'],
    ['preferences failed to load', { preferencesLoaded: false, onboardingCompletedAt: undefined }, 'tabs'],
    ['onboarded', {}, 'tabs'],
  ])('%s', (_case, change, expected) => {
    expect(decideProtectedGate({ ...base, ...change })).toBe(expected);
  });
});
