// The identity rows of the profile screen: which session is this device, and its address.
import type { DeviceSession, LoginHistoryEntry } from '@/api/account';
import { anyLoadFailed, type LoadResult } from '@/components';

export const SHEET_KEYS = [
  'profile',
  'profiles',
  'account',
  'learning',
  'lookup',
  'theme',
  'appLanguage',
  'notification',
  'desktop',
  'devices',
  'capture',
  'history',
  'feedback',
] as const;
export type SheetKey = (typeof SHEET_KEYS)[number];

/** A sheet that may be opened here: a known key, and "desktop" only inside the desktop host. */
export function openableSheet(value: string | null | undefined, desktopShell: boolean): SheetKey | null {
  if (!value || !(SHEET_KEYS as readonly string[]).includes(value)) return null;
  if (value === 'desktop' && !desktopShell) return null;
  return value as SheetKey;
}

export function currentSession(sessions: readonly DeviceSession[] | undefined): DeviceSession | undefined {
  return sessions?.find((session) => session.isCurrent) ?? sessions?.[0];
}

/** This device's address: its session's, else the current login's, else the last successful login's. */
export function resolveIdentityAddress(
  sessions: readonly DeviceSession[] | undefined,
  history: readonly LoginHistoryEntry[] | undefined,
): string | null {
  const fromSession = currentSession(sessions)?.ipAddress;
  if (fromSession) return fromSession;
  const fromLogin = history?.find((entry) => entry.isCurrentSession)?.ipAddress;
  if (fromLogin) return fromLogin;
  return history?.find((entry) => entry.status === 'success' && entry.ipAddress)?.ipAddress ?? null;
}

/**
 * What an identity row shows: its value; none, only once every load it is read from answered
 * without one; or, while it is not known, that it is loading or that a load failed. A load that
 * failed never reads as "no value".
 */
export type IdentityValue = { kind: 'value'; text: string } | { kind: 'none' } | { kind: 'loading' } | { kind: 'failed' };

export function identityValue(text: string | null | undefined, loads: readonly LoadResult[]): IdentityValue {
  if (text) return { kind: 'value', text };
  if (anyLoadFailed(loads)) return { kind: 'failed' };
  if (loads.some((load) => load.data === undefined)) return { kind: 'loading' };
  return { kind: 'none' };
}

/** "#rrggbb" moved toward white by t (0..1); any other colour text is returned as it is. */
export function mixTowardWhite(color: string, t: number): string {
  const trimmed = color.trim();
  const match = /^#([0-9a-fA-F]{6})$/.exec(trimmed);
  if (!match?.[1]) return color;
  const amount = Math.min(1, Math.max(0, t));
  const hex = match[1];
  const channel = (index: number) => {
    const c = parseInt(hex.slice(index, index + 2), 16);
    return Math.round(c + (255 - c) * amount)
      .toString(16)
      .padStart(2, '0');
  };
  return `#${channel(0)}${channel(2)}${channel(4)}`;
}
