import { create } from 'zustand';
import { loadOfflineQueues } from '@/api/queues/loadOfflineQueues';
import type { PendingPreferenceFields } from '@/api/queues/pendingPreferences';
import { sendPendingPreferencesLater } from '@/api/queues/queueEvents';
import { THEME_MODES, type ThemeMode } from './themeStore';

/** Theme fields of the preferences, as they are sent to the service. */
export interface ThemePreferencePatch {
  themeMode?: ThemeMode;
  colorPalette?: string;
  brandMark?: string;
}

interface PendingThemeSaveState {
  /** Whose choices these are; nothing is kept on the device without a learner. */
  userId: string | null;
  /** The learner's choices kept on the device have been read back (a restart's pending ones included). */
  hydratedFor: string | null;
  /** Chosen on this device and not yet confirmed saved by the service. */
  fields: ThemePreferencePatch;
  inFlight: boolean;
  /** Reads the learner's pending choices kept on the device; choices made meanwhile win. */
  hydrate: (userId: string | null) => Promise<void>;
  /**
   * Marks `fields` pending and keeps them on the device; answers whether they are kept there
   * (false: they hold for this page only, and a restart forgets them).
   */
  begin: (fields: ThemePreferencePatch) => Promise<boolean>;
  /** The service stored `fields`: forget those that were not changed again meanwhile. */
  settle: (fields: ThemePreferencePatch) => void;
  /** The send failed: the pending fields are left to the offline queue's drain. */
  fail: () => void;
  /** Forgets the fields that the service already holds with the same value. */
  dropStored: (stored: ThemePreferencePatch) => void;
}

function without(fields: ThemePreferencePatch, done: ThemePreferencePatch): ThemePreferencePatch {
  const left: Record<string, unknown> = { ...fields };
  for (const [key, value] of Object.entries(done)) {
    if (left[key] === value) delete left[key];
  }
  return left;
}

/** The theme fields among what the device kept; anything else there is left alone. */
function themeFieldsOf(stored: PendingPreferenceFields): ThemePreferencePatch {
  const fields: ThemePreferencePatch = {};
  const { themeMode, colorPalette, brandMark } = stored;
  const mode = THEME_MODES.find((known) => known === themeMode);
  if (mode) fields.themeMode = mode;
  if (typeof colorPalette === 'string' && colorPalette !== '') fields.colorPalette = colorPalette;
  if (typeof brandMark === 'string' && brandMark !== '') fields.brandMark = brandMark;
  return fields;
}

function forgetQuietly(userId: string, settled: ThemePreferencePatch): void {
  // A settled choice left on the device is only sent once more, which the service takes as it is.
  loadOfflineQueues()
    .then((queues) => queues.dropSettledPreferences(userId, { ...settled }))
    .catch((error: unknown) => console.warn('[theme] a settled choice could not be dropped from this device', error));
}

/**
 * A theme choice that has not reached the service yet. It is kept on the device with the
 * offline queues, so the theme sync sends it again when the preferences are fetched, the
 * network comes back or the app starts again, and does not adopt the service's older value
 * over it meanwhile.
 */
export const usePendingThemeSave = create<PendingThemeSaveState>((set, get) => ({
  userId: null,
  hydratedFor: null,
  fields: {},
  inFlight: false,
  hydrate: async (userId) => {
    if (get().userId !== userId) set({ userId, hydratedFor: null, fields: {}, inFlight: false });
    if (userId === null) return;
    let kept: ThemePreferencePatch = {};
    try {
      const queues = await loadOfflineQueues();
      kept = themeFieldsOf(await queues.readPendingPreferences(userId));
    } catch (error) {
      console.warn('[theme] pending choices could not be read from this device', error);
    }
    if (get().userId !== userId) return;
    set({ fields: { ...kept, ...get().fields }, hydratedFor: userId });
  },
  begin: async (fields) => {
    const { userId, fields: pending } = get();
    set({ fields: { ...pending, ...fields }, inFlight: true });
    if (userId === null) return false;
    try {
      // Written even when already pending: an earlier write of the same value may have failed.
      // Kept before the send so that a kill loses nothing; the queue sends it only if this
      // page's own send fails.
      const queues = await loadOfflineQueues();
      await queues.addPendingPreferences(userId, { ...fields }, { sendLater: false });
      return true;
    } catch (error) {
      console.warn('[theme] a pending choice could not be kept on this device', error);
      return false;
    }
  },
  settle: (fields) => {
    const { userId } = get();
    set({ fields: without(get().fields, fields), inFlight: false });
    if (userId !== null) forgetQuietly(userId, fields);
  },
  fail: () => {
    const { userId } = get();
    set({ inFlight: false });
    if (userId !== null) sendPendingPreferencesLater(userId);
  },
  dropStored: (stored) => {
    const { userId, fields } = get();
    const left = without(fields, stored);
    if (Object.keys(left).length === Object.keys(fields).length) return;
    set({ fields: left });
    if (userId !== null) forgetQuietly(userId, stored);
  },
}));
