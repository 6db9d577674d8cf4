/** Looks a key up in the message tables, with interpolation values. */
export type Translate = (key: string, options?: Record<string, unknown>) => string;

export type Moment = Date | string | number;

const MINUTE_MS = 60_000;
const HOUR_MS = 3_600_000;
const DAY_MS = 86_400_000;
/** Anything more recent than two minutes reads as "just now". */
const JUST_NOW_MS = 120_000;

function toDate(moment: Moment): Date {
  return moment instanceof Date ? moment : new Date(moment);
}

/** How long ago a moment was, in the learner's words; a moment in the future is "just now". */
export function formatRelativeTime(moment: Moment, translate: Translate, now: Moment = Date.now()): string {
  const elapsed = Math.max(0, toDate(now).getTime() - toDate(moment).getTime());
  if (!(elapsed >= JUST_NOW_MS)) return translate('relativeTime.justNow');
  if (elapsed < HOUR_MS) return translate('relativeTime.minutesAgo', { count: Math.floor(elapsed / MINUTE_MS) });
  if (elapsed < DAY_MS) return translate('relativeTime.hoursAgo', { count: Math.floor(elapsed / HOUR_MS) });
  return translate('relativeTime.daysAgo', { count: Math.floor(elapsed / DAY_MS) });
}

function localMidnight(date: Date): Date {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate());
}

const pad = (value: number, width: number) => String(value).padStart(width, '0');

/** The learner's calendar date of a moment as "YYYY-MM-DD". */
export function localDateKey(date: Date): string {
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1, 2)}-${pad(date.getDate(), 2)}`;
}

/**
 * The group a moment's list entry falls in: "today", "yesterday", or its date. Every part is
 * the learner's local calendar: a word saved at 00:30 local time east of Greenwich belongs to
 * that local day, not to the UTC day before it.
 */
export function resolveDateGroupKey(moment: Moment, now: Moment = new Date()): string {
  const date = toDate(moment);
  // Rounding absorbs the hour gained or lost when daylight-saving time changes between the two.
  const days = Math.round(
    (localMidnight(toDate(now)).getTime() - localMidnight(date).getTime()) / DAY_MS,
  );
  if (days === 0) return 'today';
  if (days === 1) return 'yesterday';
  return localDateKey(date);
}

/** The heading of a date group: "Today", "Yesterday", or the day and short month in the locale. */
export function formatDateGroupLabel(key: string, translate: Translate, locale?: string): string {
  if (key === 'today') return translate('relativeTime.today');
  if (key === 'yesterday') return translate('relativeTime.yesterday');
  const match = /^(\d{4})-(\d{2})-(\d{2})$/u.exec(key);
  if (!match) return key;
  const date = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  return date.toLocaleDateString(locale, { day: 'numeric', month: 'short' });
}

/** The time of a moment with two-digit hour and minute, in the locale's form. */
export function formatTimeOfDay(moment: Moment, locale?: string): string {
  return toDate(moment).toLocaleTimeString(locale, { hour: '2-digit', minute: '2-digit' });
}

/** The operating system's name and version, whichever are known; null when neither is. */
export function formatOsLabel(osName?: string | null, osVersion?: string | null): string | null {
  const parts = [osName, osVersion].filter((part): part is string => Boolean(part));
  return parts.length > 0 ? parts.join(' ') : null;
}
