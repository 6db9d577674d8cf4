import { create } from 'zustand';
import { setAcceptLanguageProvider } from '@/api/core';
import { INTERFACE_LOCALE_FALLBACK, type SupportedLanguage } from './languages';
import type { PinnedLanguage } from './pinnedLanguage';

interface LocaleState {
  pinned: PinnedLanguage;
  resolved: SupportedLanguage;
  setPinned: (pinned: PinnedLanguage) => void;
  setResolved: (resolved: SupportedLanguage) => void;
}

export const useLocaleStore = create<LocaleState>((set) => ({
  pinned: 'system',
  resolved: INTERFACE_LOCALE_FALLBACK,
  setPinned: (pinned) => set({ pinned }),
  setResolved: (resolved) => set({ resolved }),
}));

// Every service request carries the interface language in effect.
setAcceptLanguageProvider(() => useLocaleStore.getState().resolved);
