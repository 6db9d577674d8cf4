import { create } from 'zustand';

/** Theme fields of the preferences, as they are sent to the service. */
export interface ThemePreferencePatch {
  themeMode?: 'light' | 'dark' | 'system';
  colorPalette?: string;
  brandMark?: string;
}

interface PendingThemeSaveState {
  /** Chosen on this device and not yet confirmed saved by the service. */
  fields: ThemePreferencePatch;
  inFlight: boolean;
  begin: (fields: ThemePreferencePatch) => void;
  /** The service stored `fields`: forget those that were not changed again meanwhile. */
  settle: (fields: ThemePreferencePatch) => void;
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

/**
 * A theme choice that has not reached the service yet. The theme sync re-sends it when the
 * preferences are fetched again or the network comes back, and does not adopt the service's
 * older value over it meanwhile.
 */
export const usePendingThemeSave = create<PendingThemeSaveState>((set, get) => ({
  fields: {},
  inFlight: false,
  begin: (fields) => set({ fields: { ...get().fields, ...fields }, inFlight: true }),
  settle: (fields) => set({ fields: without(get().fields, fields), inFlight: false }),
  fail: () => set({ inFlight: false }),
  dropStored: (stored) => {
    const left = without(get().fields, stored);
    if (Object.keys(left).length !== Object.keys(get().fields).length) set({ fields: left });
  },
}));
