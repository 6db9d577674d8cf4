import { create } from 'zustand';

interface VocabularySelectionState {
  isSelectionModeActive: boolean;
  selectedCardIds: ReadonlySet<string>;
  enterSelectionMode: (id: string) => void;
  exitSelectionMode: () => void;
  toggleCardSelection: (id: string) => void;
  selectAll: (ids: readonly string[]) => void;
  deselectAll: () => void;
}

export const useVocabularySelectionStore = create<VocabularySelectionState>((set) => ({
  isSelectionModeActive: false,
  selectedCardIds: new Set<string>(),
  enterSelectionMode: (id) => set({ isSelectionModeActive: true, selectedCardIds: new Set([id]) }),
  exitSelectionMode: () => set({ isSelectionModeActive: false, selectedCardIds: new Set() }),
  toggleCardSelection: (id) =>
    set((state) => {
      const next = new Set(state.selectedCardIds);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return { selectedCardIds: next };
    }),
  selectAll: (ids) => set({ selectedCardIds: new Set(ids) }),
  deselectAll: () => set({ selectedCardIds: new Set() }),
}));
