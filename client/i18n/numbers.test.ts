import { describe, expect, it } from 'vitest';
import { formatDecimal, formatNumber, formatPercent } from './numbers';

describe('figures in the interface language', () => {
  it.each([
    ['en', 10_000, '10,000', '73%', '2.3'],
    ['de', 10_000, '10.000', '73\u00a0%', '2,3'],
    ['ru', 10_000, '10\u00a0000', '73\u00a0%', '2,3'],
    ['fr', 10_000, '10\u202f000', '73\u00a0%', '2,3'],
    ['tr', 10_000, '10.000', '%73', '2,3'],
    ['es', 1_000, '1000', '73\u00a0%', '2,3'],
    ['ja', 10_000, '10,000', '73%', '2.3'],
  ])('%s writes %i as %s, 72.6 per cent as %s and 2.25 as %s', (language, value, number, percent, decimal) => {
    expect(formatNumber(value, language)).toBe(number);
    expect(formatPercent(72.6, language)).toBe(percent);
    expect(formatDecimal(2.25, language, { min: 1, max: 1 })).toBe(decimal);
  });
});
