import { create } from 'zustand';

export const CEFR_LEVELS = ['a1', 'a2', 'b1', 'b2', 'c1', 'c2'] as const;
export type CefrLevel = (typeof CEFR_LEVELS)[number];

export const DATE_RANGE_KEYS = ['today', 'week', 'month'] as const;
export type DateRangeKey = (typeof DATE_RANGE_KEYS)[number];

export interface VocabularySourceFilter {
  platform: string;
  title: string;
}

export interface VocabularyMemoryFilter {
  label: string;
  vocabularyIds: string[];
}

export interface VocabularyFilters {
  cefrLevels: CefrLevel[];
  contextTags: string[];
  dateRange: DateRangeKey | null;
  source: VocabularySourceFilter | null;
  memory: VocabularyMemoryFilter | null;
}

export interface VocabularyFilterStoreActions {
  toggleCefrLevel: (code: CefrLevel) => void;
  addContextTag: (text: string) => void;
  removeContextTag: (tag: string) => void;
  setDateRange: (key: DateRangeKey | null) => void;
  setSource: (source: Partial<VocabularySourceFilter> | null) => void;
  setMemory: (memory: VocabularyMemoryFilter | null) => void;
  reset: () => void;
}

const INITIAL_FILTERS: VocabularyFilters = {
  cefrLevels: [],
  contextTags: [],
  dateRange: null,
  source: null,
  memory: null,
};

export const useVocabularyFilterStore = create<VocabularyFilters & VocabularyFilterStoreActions>((set) => ({
  ...INITIAL_FILTERS,
  toggleCefrLevel: (code) =>
    set((state) => ({
      cefrLevels: state.cefrLevels.includes(code)
        ? state.cefrLevels.filter((level) => level !== code)
        : [...state.cefrLevels, code],
    })),
  addContextTag: (text) =>
    set((state) => {
      const tag = text.trim().toLowerCase();
      if (tag === '' || state.contextTags.includes(tag)) return state;
      return { contextTags: [...state.contextTags, tag] };
    }),
  removeContextTag: (tag) => set((state) => ({ contextTags: state.contextTags.filter((t) => t !== tag) })),
  setDateRange: (key) => set((state) => ({ dateRange: key === null || key === state.dateRange ? null : key })),
  setSource: (source) => {
    const platform = source?.platform ?? '';
    const title = source?.title ?? '';
    set({ source: platform !== '' || title !== '' ? { platform, title } : null });
  },
  setMemory: (memory) =>
    set({ memory: memory && memory.vocabularyIds.length > 0 ? { ...memory, vocabularyIds: [...memory.vocabularyIds] } : null }),
  reset: () => set({ ...INITIAL_FILTERS }),
}));
