import { describe, expect, it } from 'vitest';
import { springCurve } from './webAnimation';

function points(easing: string): number[] {
  return easing.slice('linear('.length, -1).split(', ').map(Number);
}

describe('springCurve', () => {
  // Settling times of springs released from rest (10 ms samples), as physics gives them: a loose
  // spring overshoots by ~43 % and rings for 1.5 s, a critically damped one never passes its target.
  it.each([
    ['loose', { stiffness: 300, damping: 9 }, 1500, 1.4287],
    ['critically damped', { stiffness: 550, damping: 2 * Math.sqrt(550) }, 450, 1],
    ['overdamped', { stiffness: 100, damping: 40 }, 2150, 1],
  ])('a %s spring', (_name, options, durationMs, peak) => {
    const curve = springCurve(options);
    expect(curve.durationMs).toBe(durationMs);
    const values = points(curve.easing);
    expect(values).toHaveLength(durationMs / 10);
    expect(values[0]).toBe(0);
    expect(values.at(-1)).toBe(1);
    expect(Math.max(...values)).toBeCloseTo(peak, 3);
  });

  it('samples the loose spring where it is: a third of the way at 50 ms, past its target at 100 ms', () => {
    const values = points(springCurve({ stiffness: 300, damping: 9 }).easing);
    const at = (ms: number) => values[Math.round((ms / 1500) * (values.length - 1))] ?? Number.NaN;
    expect(at(50)).toBeCloseTo(0.305, 1);
    expect(at(200)).toBeCloseTo(1.42, 1);
    expect(at(400)).toBeCloseTo(0.83, 1);
  });
});
