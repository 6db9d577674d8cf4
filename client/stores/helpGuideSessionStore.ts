import { create } from 'zustand';

interface HelpGuideSessionState {
  /** Tours skipped on this page; memory only, so they come back after a reload. */
  skipped: readonly string[];
  skipForSession: (code: string) => void;
  clearSkipped: () => void;
}

export const useHelpGuideSessionStore = create<HelpGuideSessionState>((set) => ({
  skipped: [],
  skipForSession: (code) => set((state) => (state.skipped.includes(code) ? state : { skipped: [...state.skipped, code] })),
  clearSkipped: () => set({ skipped: [] }),
}));
