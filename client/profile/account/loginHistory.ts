import type { LoginHistoryEntry } from '@/api/account';
import { resolveDateGroupKey } from '@/services';

export type HistoryFilter = 'all' | LoginHistoryEntry['status'];

/** Tapping a status tile selects it, or goes back to all when it was already selected. */
export function nextHistoryFilter(current: HistoryFilter, tapped: HistoryFilter): HistoryFilter {
  return tapped === 'all' || tapped === current ? 'all' : tapped;
}

/** Entries of the filter, grouped by day in the order each group first occurs. */
export function groupLoginHistory(
  entries: readonly LoginHistoryEntry[],
  filter: HistoryFilter,
  now: Date = new Date(),
): Array<{ key: string; entries: LoginHistoryEntry[] }> {
  const groups = new Map<string, LoginHistoryEntry[]>();
  for (const entry of entries) {
    if (filter !== 'all' && entry.status !== filter) continue;
    const key = resolveDateGroupKey(entry.occurredAt, now);
    const group = groups.get(key);
    if (group) group.push(entry);
    else groups.set(key, [entry]);
  }
  return [...groups].map(([key, grouped]) => ({ key, entries: grouped }));
}
