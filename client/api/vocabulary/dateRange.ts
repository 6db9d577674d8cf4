import type { DateRangeKey } from '../../stores';

const DAYS_BACK: Readonly<Record<DateRangeKey, number>> = { today: 0, week: 6, month: 29 };

/** The start of a date range, local midnight some days back, as a UTC ISO-8601 timestamp. */
export function dateRangeSince(key: DateRangeKey, now: Date = new Date()): string {
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() - DAYS_BACK[key]).toISOString();
}

/** The list query value of a date range (sent as createdAt[gte]); none without a range. */
export function dateRangeQuery(
  key: DateRangeKey | null | undefined,
  now: Date = new Date(),
): { createdAt?: { gte: string } } {
  return key ? { createdAt: { gte: dateRangeSince(key, now) } } : {};
}
