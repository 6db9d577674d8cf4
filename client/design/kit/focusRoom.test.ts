import { describe, expect, it } from 'vitest';
import { nearestShift } from './focusRoom';

describe('nearestShift', () => {
  // A box showing 100..200: how far it scrolls to show a span whole.
  it.each([
    ['already shown', 120, 180, 0],
    ['touching both edges', 100, 200, 0],
    ['cut at the far edge: brought back to it', 170, 230, 30],
    ['cut at the near edge: brought forward to it', 80, 140, -20],
    ['wholly past the far edge', 300, 340, 140],
    ['longer than the box and covering it: left alone', 50, 260, 0],
    ['longer than the box, starting inside it: its start comes first', 150, 320, 50],
    ['longer than the box, ending inside it: its start comes first', 20, 150, -80],
  ])('%s', (_, start, end, shift) => {
    expect(nearestShift(start, end, 100, 200)).toBe(shift);
  });
});
