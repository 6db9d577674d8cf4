import type { DeviceSession } from '@/api/account';

/**
 * How recently a session must have been used to count as active now: a quarter of an hour, a
 * little over the gap between an open app's own calls to the service. Sessions idle for longer
 * are still signed in, and counted among the devices, but not as active.
 */
export const ACTIVE_NOW_WINDOW_MS = 15 * 60_000;

/**
 * The sessions active now: this device's own, and each other one last active within the window
 * (a time ahead of this clock counts as now). A time that cannot be read does not count.
 */
export function countActiveNow(sessions: ReadonlyArray<Pick<DeviceSession, 'isCurrent' | 'lastActiveAt'>>, now: number = Date.now()): number {
  return sessions.filter((session) => {
    if (session.isCurrent) return true;
    const idle = now - Date.parse(session.lastActiveAt);
    return idle <= ACTIVE_NOW_WINDOW_MS;
  }).length;
}
