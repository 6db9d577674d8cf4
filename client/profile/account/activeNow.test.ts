import { describe, expect, it } from 'vitest';
import { ACTIVE_NOW_WINDOW_MS, countActiveNow } from './activeNow';

const NOW = Date.parse('2026-03-10T12:00:00.000Z');
const DAY_MS = 86_400_000;
const ago = (ms: number) => new Date(NOW - ms).toISOString();

describe('countActiveNow', () => {
  it.each([
    { sessions: 'none', list: [], active: 0 },
    { sessions: 'this device, last seen long ago by the service', list: [{ isCurrent: true, lastActiveAt: ago(400 * DAY_MS) }], active: 1 },
    { sessions: 'another device a minute ago', list: [{ isCurrent: false, lastActiveAt: ago(60_000) }], active: 1 },
    { sessions: "another device at the window's edge", list: [{ isCurrent: false, lastActiveAt: ago(ACTIVE_NOW_WINDOW_MS) }], active: 1 },
    { sessions: 'another device a second past the window', list: [{ isCurrent: false, lastActiveAt: ago(ACTIVE_NOW_WINDOW_MS + 1000) }], active: 0 },
    { sessions: 'another device with its time ahead of this clock', list: [{ isCurrent: false, lastActiveAt: ago(-5 * 60_000) }], active: 1 },
    { sessions: 'another device whose time cannot be read', list: [{ isCurrent: false, lastActiveAt: 'yesterday' }], active: 0 },
    {
      sessions: 'this device and others 21 and 10,000 days ago',
      list: [
        { isCurrent: true, lastActiveAt: ago(0) },
        { isCurrent: false, lastActiveAt: ago(21 * DAY_MS) },
        { isCurrent: false, lastActiveAt: ago(10_000 * DAY_MS) },
      ],
      active: 1,
    },
  ])('$sessions: $active active now', ({ list, active }) => {
    expect(countActiveNow(list, NOW)).toBe(active);
  });
});
