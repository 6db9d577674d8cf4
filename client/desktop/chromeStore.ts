import { create } from 'zustand';
import { readStored, writeStoredQuietly } from '@/stores/localStore';

export const RAIL_AUTO_HIDE_STORAGE_KEY = 'quillo.desktop.railAutoHide';

interface DesktopChromeState {
  isHydrated: boolean;
  railAutoHide: boolean;
  hydrate: () => void;
  setRailAutoHide: (on: boolean) => void;
}

export const useDesktopChromeStore = create<DesktopChromeState>((set) => ({
  isHydrated: false,
  railAutoHide: false,
  hydrate: () => {
    try {
      set({ railAutoHide: readStored(RAIL_AUTO_HIDE_STORAGE_KEY) === 'true', isHydrated: true });
    } catch {
      set({ isHydrated: true });
    }
  },
  setRailAutoHide: (on) => {
    set({ railAutoHide: on });
    writeStoredQuietly(RAIL_AUTO_HIDE_STORAGE_KEY, on ? 'true' : 'false');
  },
}));
