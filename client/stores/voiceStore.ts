import { create } from 'zustand';
import { readStored, writeStoredQuietly } from './localStore';

export const VOICES_STORAGE_KEY = 'quillo.speech.voices';

interface VoiceState {
  isHydrated: boolean;
  voiceIdByLanguage: Readonly<Record<string, string>>;
  hydrate: () => void;
  setVoice: (language: string, voiceId: string | null) => void;
}

function parseVoiceMap(text: string): Record<string, string> {
  const value: unknown = JSON.parse(text);
  if (!value || typeof value !== 'object' || Array.isArray(value)) throw new Error('not a voice map');
  return Object.fromEntries(
    Object.entries(value as Record<string, unknown>).filter((entry): entry is [string, string] => typeof entry[1] === 'string'),
  );
}

export const useVoiceStore = create<VoiceState>((set, get) => ({
  isHydrated: false,
  voiceIdByLanguage: {},
  hydrate: () => {
    try {
      const stored = readStored(VOICES_STORAGE_KEY);
      set({ voiceIdByLanguage: stored === null ? {} : parseVoiceMap(stored), isHydrated: true });
    } catch {
      set({ isHydrated: true });
    }
  },
  setVoice: (language, voiceId) => {
    const next = { ...get().voiceIdByLanguage };
    if (voiceId === null || voiceId === '') delete next[language];
    else next[language] = voiceId;
    set({ voiceIdByLanguage: next });
    writeStoredQuietly(VOICES_STORAGE_KEY, JSON.stringify(next));
  },
}));
