import { describe, expect, it } from 'vitest';
import { clampDrag, createSpeedTracker, releaseStep } from './stackDrag';

describe('releasing a drag of the card stack', () => {
  it.each([
    // distance, speed (px/ms), pointer, step
    [21, 0, 'touch', 'down'],
    [20, 0, 'touch', null],
    [-21, 0, 'mouse', 'up'],
    [-20, 0, 'mouse', null],
    [6, 0.36, 'touch', 'down'],
    [-6, -0.36, 'touch', 'up'],
    [6, 0.35, 'touch', null],
    // The mouse steps only by distance, however fast it went.
    [6, 2, 'mouse', null],
    // Far enough down wins over a last flick up.
    [25, -1, 'touch', 'down'],
  ] as const)('%d px at %d px/ms by %s steps %s', (distance, speed, pointer, step) => {
    expect(releaseStep(distance, speed, pointer)).toBe(step);
  });

  it('lets the card follow within 34 either way', () => {
    expect([-80, -34, 12, 34, 80].map(clampDrag)).toEqual([-34, -34, 12, 34, 34]);
  });

  it('measures the speed over the last moves only', () => {
    const tracker = createSpeedTracker();
    expect(tracker.speed()).toBe(0);
    tracker.add(0, 100);
    tracker.add(50, 110);
    expect(tracker.speed()).toBeCloseTo(0.2);
    // A pause before letting go: the early move no longer counts.
    tracker.add(400, 112);
    expect(tracker.speed()).toBe(0);
    tracker.add(420, 132);
    expect(tracker.speed()).toBeCloseTo(1);
  });
});
