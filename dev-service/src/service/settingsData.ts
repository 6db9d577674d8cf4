// Per-learner data of the settings screens: login history, notifications, capture keys and
// feedback, plus the pairing codes that browser extensions show. Plain objects in memory.
import { randomUUID } from 'node:crypto';
import type { TestUser } from '../identity/users.ts';
import type { PersistentState } from '../persistence/registry.ts';

export interface LoginHistoryEntry {
  id: string;
  occurredAt: string;
  status: 'success' | 'failed' | 'suspicious';
  deviceName: string | null;
  deviceType: string;
  osName: string | null;
  osVersion: string | null;
  ipAddress: string | null;
  isCurrentSession: boolean;
}

export interface AppNotification {
  id: string;
  type: string;
  readAt: string | null;
  createdAt: string;
  payload: Record<string, unknown>;
}

export interface CaptureKey {
  id: string;
  label: string;
  lastUsedAt: string | null;
  revokedAt: string | null;
}

export interface FeedbackEntry {
  sentiment: string;
  category: string;
  message: string;
  receivedAt: string;
}

export interface SettingsData {
  loginHistory: LoginHistoryEntry[];
  notifications: AppNotification[];
  captureKeys: CaptureKey[];
  feedback: FeedbackEntry[];
}

export interface PairingCode {
  code: string;
  label: string;
  expiresAt: number;
  usedAt: number | null;
}

const HOUR_MS = 60 * 60 * 1000;
const DAY_MS = 24 * HOUR_MS;
export const PAIRING_CODE_TTL_MS = 120_000;
const CODE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';

function ago(now: number, ms: number): string {
  return new Date(now - ms).toISOString();
}

function seedLoginHistory(now: number): LoginHistoryEntry[] {
  const desktop = { deviceName: 'Quillo desktop', deviceType: 'desktop', osName: 'Linux', osVersion: '6.1' };
  return [
    { id: 'login-1', occurredAt: ago(now, 5 * 60_000), status: 'success', ...desktop, ipAddress: '192.0.2.10', isCurrentSession: true },
    { id: 'login-2', occurredAt: ago(now, 2 * HOUR_MS), status: 'failed', deviceName: 'Pixel 8', deviceType: 'mobile', osName: 'Android', osVersion: '14', ipAddress: '198.51.100.7', isCurrentSession: false },
    { id: 'login-3', occurredAt: ago(now, DAY_MS + HOUR_MS), status: 'suspicious', deviceName: null, deviceType: 'unknown', osName: null, osVersion: null, ipAddress: '203.0.113.99', isCurrentSession: false },
    { id: 'login-4', occurredAt: ago(now, 3 * DAY_MS), status: 'success', deviceName: 'iPad', deviceType: 'tablet', osName: 'iPadOS', osVersion: '17.4', ipAddress: '192.0.2.44', isCurrentSession: false },
  ];
}

function seedNotifications(now: number): AppNotification[] {
  return [
    { id: 'note-1', type: 'practiceTime', readAt: null, createdAt: ago(now, 10 * 60_000), payload: { count: 7 } },
    { id: 'note-2', type: 'wordsCaptured', readAt: null, createdAt: ago(now, 3 * HOUR_MS), payload: { count: 3, lemmas: ['wary', 'brisk', 'lucid'], sourcePlatform: 'youtube' } },
    { id: 'note-3', type: 'levelUp', readAt: ago(now, DAY_MS), createdAt: ago(now, 25 * HOUR_MS), payload: { level: 'B2' } },
    { id: 'note-4', type: 'appUpdate', readAt: ago(now, 2 * DAY_MS), createdAt: ago(now, 3 * DAY_MS), payload: {} },
  ];
}

function seedCaptureKeys(now: number): CaptureKey[] {
  return [
    { id: 'key-1', label: 'Chrome on Linux', lastUsedAt: ago(now, 2 * HOUR_MS), revokedAt: null },
    { id: 'key-2', label: 'Firefox on Linux', lastUsedAt: null, revokedAt: null },
    { id: 'key-3', label: 'Old Edge', lastUsedAt: ago(now, 40 * DAY_MS), revokedAt: ago(now, 30 * DAY_MS) },
  ];
}

interface SettingsSnapshot {
  byLearner: Array<[string, SettingsData]>;
  pairings: Array<[string, PairingCode]>;
}

export class SettingsStore implements PersistentState<SettingsSnapshot> {
  private readonly byLearner = new Map<string, SettingsData>();
  private readonly pairings = new Map<string, PairingCode>();

  snapshot(): SettingsSnapshot {
    return { byLearner: [...this.byLearner], pairings: [...this.pairings] };
  }

  restore(state: SettingsSnapshot): void {
    this.byLearner.clear();
    this.pairings.clear();
    for (const [id, data] of state.byLearner) this.byLearner.set(id, data);
    for (const [code, pairing] of state.pairings) this.pairings.set(code, pairing);
  }

  of(user: TestUser): SettingsData {
    let data = this.byLearner.get(user.id);
    if (!data) {
      const now = Date.now();
      data = user.onboarded
        ? { loginHistory: seedLoginHistory(now), notifications: seedNotifications(now), captureKeys: seedCaptureKeys(now), feedback: [] }
        : { loginHistory: [], notifications: [], captureKeys: [], feedback: [] };
      this.byLearner.set(user.id, data);
    }
    return data;
  }

  forget(user: TestUser): void {
    this.byLearner.delete(user.id);
  }

  /** A new code as an extension would show it: six characters in two groups of three. */
  issuePairing(label: string, ttlMs: number = PAIRING_CODE_TTL_MS, now: number = Date.now()): PairingCode {
    let code = '';
    do {
      const letters = Array.from({ length: 6 }, () => CODE_ALPHABET[Math.floor(Math.random() * CODE_ALPHABET.length)]).join('');
      code = `${letters.slice(0, 3)}-${letters.slice(3)}`;
    } while (this.pairings.has(code));
    const pairing: PairingCode = { code, label, expiresAt: now + ttlMs, usedAt: null };
    this.pairings.set(code, pairing);
    return pairing;
  }

  /** Uses a code once; null when it is unknown, expired or already used. */
  claimPairing(user: TestUser, code: string, now: number = Date.now()): CaptureKey | null {
    const pairing = this.pairings.get(code.trim().toUpperCase());
    if (!pairing || pairing.usedAt !== null || now >= pairing.expiresAt) return null;
    pairing.usedAt = now;
    const key: CaptureKey = { id: `key-${randomUUID()}`, label: pairing.label, lastUsedAt: null, revokedAt: null };
    this.of(user).captureKeys.push(key);
    return key;
  }
}
