import { describe, expect, it } from 'vitest';
import { inTimeZone } from '@/services/timeZone.testing';
import { dateRangeQuery, dateRangeSince } from './dateRange';

// Local midnight differs by zone: the same wall-clock Monday is checked east and far west of UTC.
describe.each([
  ['Europe/Berlin', { today: '2026-03-08T23:00:00.000Z', week: '2026-03-02T23:00:00.000Z', month: '2026-02-07T23:00:00.000Z' }],
  ['Pacific/Honolulu', { today: '2026-03-09T10:00:00.000Z', week: '2026-03-03T10:00:00.000Z', month: '2026-02-08T10:00:00.000Z' }],
] as const)('dateRangeSince in %s', (zone, expected) => {
  inTimeZone(zone);

  // Monday 9 March 2026, 15:00 local time; built after the zone is set.
  const monday = () => new Date(2026, 2, 9, 15, 0);

  it.each(['today', 'week', 'month'] as const)('%s starts at local midnight, written in UTC', (key) => {
    expect(dateRangeSince(key, monday())).toBe(expected[key]);
  });

  it('gives the week from the previous Tuesday', () => {
    const start = new Date(dateRangeSince('week', monday()));
    expect([start.getDay(), start.getHours(), start.getMinutes()]).toEqual([2, 0, 0]);
  });

  it('gives the createdAt[gte] query value only for a range', () => {
    expect(dateRangeQuery(null, monday())).toEqual({});
    expect(dateRangeQuery('today', monday())).toEqual({ createdAt: { gte: expected.today } });
  });
});
