import { describe, expect, it } from 'vitest';
import { luminanceOf, shade, withAlpha } from './color';

describe('withAlpha', () => {
  it.each([
    ['#1A1A1A', 0.5, '#1A1A1A80'],
    [' #1A1A1A ', 0.5, '#1A1A1A80'],
    ['#1A1A1A', 2, '#1A1A1Aff'],
    ['#1A1A1A', -1, '#1A1A1A00'],
    ['red', 0.5, 'red'],
    ['rgba(0, 0, 0, 0.2)', 0.5, 'rgba(0, 0, 0, 0.2)'],
  ])('%s at %s is %s', (color, alpha, expected) => {
    expect(withAlpha(color, alpha)).toBe(expected);
  });
});

describe('luminanceOf', () => {
  it.each([
    ['#FFFFFF', 1],
    ['#000000', 0],
    ['#000', 0],
    ['FFFFFF', 1],
    ['rgba(255, 255, 255, 1)', 0],
    ['#GGGGGG', 0],
  ])('%s is %s', (color, expected) => {
    expect(luminanceOf(color)).toBeCloseTo(expected, 10);
  });

  it('weighs raw channels without linearising', () => {
    expect(luminanceOf('#808080')).toBeCloseTo(128 / 255, 10);
  });
});

describe('shade', () => {
  it.each([
    ['#808080', 0.5, '#404040'],
    ['#FF8000', 2, '#ffff00'],
    ['#923430', 0.55, '#501d1a'],
    ['not-a-colour', 0.5, 'not-a-colour'],
  ])('%s by %s is %s', (color, factor, expected) => {
    expect(shade(color, factor)).toBe(expected);
  });
});
