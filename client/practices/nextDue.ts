export type NextDueKind = 'none' | 'invalid' | 'today' | 'tomorrow' | 'later';

export interface NextDue {
  kind: NextDueKind;
  time: string;
  date: string;
}

function sameLocalDate(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

/**
 * When the next word comes back, in the learner's own calendar. "Tomorrow" is the next local
 * calendar date, not now + 24 hours: on a daylight-saving day those two differ around midnight.
 */
export function resolveNextDue(dueAt: string | null | undefined, locale: string, now: Date = new Date()): NextDue {
  if (!dueAt) return { kind: 'none', time: '', date: '' };
  const due = new Date(dueAt);
  if (Number.isNaN(due.getTime())) return { kind: 'invalid', time: '', date: '' };
  const time = due.toLocaleTimeString(locale, { hour: '2-digit', minute: '2-digit' });
  const date = due.toLocaleDateString(locale, { day: 'numeric', month: 'short' });
  if (due.getTime() <= now.getTime()) return { kind: 'none', time, date };
  if (sameLocalDate(due, now)) return { kind: 'today', time, date };
  const tomorrow = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1);
  if (sameLocalDate(due, tomorrow)) return { kind: 'tomorrow', time, date };
  return { kind: 'later', time, date };
}
