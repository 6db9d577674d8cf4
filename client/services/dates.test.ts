import { beforeAll, describe, expect, it } from 'vitest';
import { changeLanguage, i18n, init, type SupportedLanguage } from '@/i18n';
import {
  formatDateGroupLabel,
  formatOsLabel,
  formatRelativeTime,
  formatTimeOfDay,
  resolveDateGroupKey,
  type Translate,
} from './dates';
import { inTimeZone } from './timeZone.testing';

const translate: Translate = (key, options) => (options ? `${key}:${String(options.count)}` : key);

describe('formatRelativeTime', () => {
  const now = Date.parse('2026-03-10T12:00:00Z');
  it.each([
    [119_000, 'relativeTime.justNow'],
    [120_000, 'relativeTime.minutesAgo:2'],
    [59 * 60_000 + 59_000, 'relativeTime.minutesAgo:59'],
    [3_600_000, 'relativeTime.hoursAgo:1'],
    [25 * 3_600_000, 'relativeTime.daysAgo:1'],
    [10 * 86_400_000, 'relativeTime.daysAgo:10'],
    [-5 * 60_000, 'relativeTime.justNow'],
  ])('%i ms ago gives %s', (ago, expected) => {
    expect(formatRelativeTime(new Date(now - ago), translate, now)).toBe(expected);
  });

  it('reads timestamp texts', () => {
    expect(formatRelativeTime('2026-03-10T11:00:00Z', translate, now)).toBe('relativeTime.hoursAgo:1');
  });

  describe('in the interface language', () => {
    beforeAll(() => init());
    const DAY = 86_400_000;
    it.each([
      ['en', 0, 'Just now'],
      ['en', 1, '1 day ago'],
      ['en', 2, '2 days ago'],
      ['en', 5, '5 days ago'],
      ['en', 21, '21 days ago'],
      ['en', 1_200, '1,200 days ago'],
      ['de', 1, 'vor 1 Tag'],
      ['de', 2, 'vor 2 Tagen'],
      ['de', 21, 'vor 21 Tagen'],
      ['de', 1_200, 'vor 1.200 Tagen'],
      ['ru', 1, '1 день назад'],
      ['ru', 2, '2 дня назад'],
      ['ru', 5, '5 дней назад'],
      ['ru', 11, '11 дней назад'],
      ['ru', 21, '21 день назад'],
      ['ru', 22, '22 дня назад'],
      ['fr', 1, 'il y a 1 jour'],
      ['fr', 2, 'il y a 2 jours'],
    ])('%s: %i days ago reads "%s"', async (language, days, expected) => {
      await changeLanguage(language as SupportedLanguage);
      expect(formatRelativeTime(now - days * DAY, i18n.getFixedT(language, 'profile'), now)).toBe(expected);
    });
  });
});

// Date groups follow the learner's calendar. Node applies a changed TZ to later Date use.
describe.each([
  ['Asia/Tokyo', 'east of Greenwich', -540],
  ['America/Los_Angeles', 'west of Greenwich', 420],
])('date groups in %s (%s)', (zone, _side, summerOffset) => {
  inTimeZone(zone);

  const local = (y: number, m: number, d: number, h = 0, min = 0) => new Date(y, m - 1, d, h, min);

  it('runs in that zone', () => {
    expect(new Date(2026, 5, 1).getTimezoneOffset()).toBe(summerOffset);
  });

  it('groups by local days', () => {
    const now = local(2026, 3, 10, 0, 20);
    expect(resolveDateGroupKey(local(2026, 3, 10, 0, 5), now)).toBe('today');
    expect(resolveDateGroupKey(local(2026, 3, 9, 23, 50), now)).toBe('yesterday');
    expect(resolveDateGroupKey(local(2026, 3, 8, 0, 30), now)).toBe('2026-03-08');
    expect(resolveDateGroupKey(local(2026, 3, 8, 23, 59), now)).toBe('2026-03-08');
  });

  it('keys an early-morning or late-evening save by the local date, not the UTC one', () => {
    const now = local(2026, 6, 20, 12);
    expect(resolveDateGroupKey(local(2026, 6, 1, 0, 30), now)).toBe('2026-06-01');
    expect(resolveDateGroupKey(local(2026, 6, 1, 23, 30), now)).toBe('2026-06-01');
  });

  it('labels a date key with that same day', () => {
    expect(formatDateGroupLabel('2026-06-01', translate, 'en-US')).toBe('Jun 1');
    expect(formatDateGroupLabel('today', translate, 'en-US')).toBe('relativeTime.today');
    expect(formatDateGroupLabel('yesterday', translate, 'en-US')).toBe('relativeTime.yesterday');
  });

  it('shows the local time of day', () => {
    expect(formatTimeOfDay(local(2026, 6, 1, 7, 5), 'en-GB')).toBe('07:05');
  });
});

describe('date groups across a daylight-saving change', () => {
  inTimeZone('Europe/Berlin');

  it('still counts one day back', () => {
    // The clocks went forward on 29 March 2026: that day had 23 hours.
    expect(resolveDateGroupKey(new Date(2026, 2, 29, 0, 30), new Date(2026, 2, 30, 23, 0))).toBe('yesterday');
  });
});

describe('formatOsLabel', () => {
  it.each([
    ['Linux', '6.1', 'Linux 6.1'],
    ['Windows', '', 'Windows'],
    ['', '11', '11'],
    ['', '', null],
    [null, undefined, null],
  ])('%j %j gives %j', (name, version, expected) => {
    expect(formatOsLabel(name, version)).toBe(expected);
  });
});
