import { create } from 'zustand';

export type ItemResult = boolean | 'pending';

export interface PracticeMistake {
  questionIndex: number;
  question: string;
  selectedText: string;
  correctText: string;
}

export interface PracticeCompletion {
  score: number;
  completionTime: number;
}

export interface PracticeRun {
  activeSessionId: string | null;
  currentItemIndex: number;
  itemResults: Readonly<Record<number, ItemResult>>;
  mistakes: PracticeMistake[];
  lastCompletion: PracticeCompletion | null;
  lastRunMistakes: PracticeMistake[];
  /** The session `lastRunMistakes` belong to; null until a run or a result has set them in this page. */
  lastRunSessionId: string | null;
}

interface PracticeRunActions {
  startRun: (sessionId: string) => void;
  setCurrentItemIndex: (index: number) => void;
  setItemResult: (index: number, value: ItemResult) => void;
  /** The item counts as unanswered again (its kept answer was refused when it was sent). */
  clearItemResult: (index: number) => void;
  addMistake: (mistake: PracticeMistake) => void;
  resetRun: () => void;
  setLastCompletion: (completion: PracticeCompletion) => void;
  clearLastCompletion: () => void;
  /** Keeps the mistakes of a session: the given one, else the run's own. */
  setLastRunMistakes: (mistakes: PracticeMistake[], sessionId?: string) => void;
}

const EMPTY_RUN = { activeSessionId: null, currentItemIndex: 0, itemResults: {}, mistakes: [] } as const;

export const usePracticeStore = create<PracticeRun & PracticeRunActions>((set) => ({
  ...EMPTY_RUN,
  mistakes: [],
  lastCompletion: null,
  lastRunMistakes: [],
  lastRunSessionId: null,
  // Re-entering the running session keeps its progress: a run survives leaving its screen.
  startRun: (sessionId) =>
    set((state) =>
      state.activeSessionId === sessionId ? state : { ...EMPTY_RUN, activeSessionId: sessionId, mistakes: [] },
    ),
  setCurrentItemIndex: (index) => set({ currentItemIndex: index }),
  setItemResult: (index, value) => set((state) => ({ itemResults: { ...state.itemResults, [index]: value } })),
  clearItemResult: (index) =>
    set((state) => {
      const { [index]: _cleared, ...rest } = state.itemResults;
      return { itemResults: rest };
    }),
  addMistake: (mistake) => set((state) => ({ mistakes: [...state.mistakes, mistake] })),
  resetRun: () => set({ ...EMPTY_RUN, mistakes: [] }),
  setLastCompletion: (completion) => set({ lastCompletion: completion }),
  clearLastCompletion: () => set({ lastCompletion: null }),
  setLastRunMistakes: (mistakes, sessionId) =>
    set((state) => ({ lastRunMistakes: [...mistakes], lastRunSessionId: sessionId ?? state.activeSessionId })),
}));
