import { roundHalfUp } from '@/design/theme/color';

export const DAY_START_MINUTES = 360;
export const DAY_END_MINUTES = 1440;
const SPAN = DAY_END_MINUTES - DAY_START_MINUTES;
export const DEFAULT_PRACTICE_MINUTES = 1200;

export const TIME_SLOTS = [
  { key: 'morning', minutes: 480 },
  { key: 'afternoon', minutes: 840 },
  { key: 'evening', minutes: 1200 },
] as const;

export type TimeSlotKey = (typeof TIME_SLOTS)[number]['key'];

export const TICK_LABELS = ['06', '09', '12', '15', '18', '21', '24'] as const;

export function positionToMinutes(position: number): number {
  return roundHalfUp(SPAN * Math.min(Math.max(position, 0), 1)) + DAY_START_MINUTES;
}

export function minutesToPosition(minutes: number): number {
  return (Math.min(Math.max(minutes, DAY_START_MINUTES), DAY_END_MINUTES) - DAY_START_MINUTES) / SPAN;
}

/** "HH:MM"; the end of the range is written "24:00", which the service accepts as midnight. */
export function minutesToTime(minutes: number): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${pad(Math.floor(minutes / 60))}:${pad(minutes % 60)}`;
}

/** Minutes of an "HH:MM" text; anything that is not two numbers around ":" is 20:00. */
export function timeToMinutes(value: string | null | undefined): number {
  const parts = (value ?? '').split(':');
  if (parts.length !== 2) return DEFAULT_PRACTICE_MINUTES;
  const [h, m] = parts.map((part) => (part.trim() === '' ? Number.NaN : Number(part)));
  if (!Number.isFinite(h) || !Number.isFinite(m)) return DEFAULT_PRACTICE_MINUTES;
  return (h as number) * 60 + (m as number);
}

export function slotOf(minutes: number): TimeSlotKey {
  if (minutes < 720) return 'morning';
  if (minutes < 1080) return 'afternoon';
  return 'evening';
}

/** "Europe/Istanbul" reads "Istanbul", "America/New_York" reads "New York". */
export function shortTimeZoneName(zone: string | null | undefined): string {
  const name = zone && zone.trim() !== '' ? zone : 'UTC';
  return (name.split('/').pop() ?? name).replace(/_/g, ' ');
}

export function systemTimeZone(): string | undefined {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone;
  } catch {
    return undefined;
  }
}
