import { useState } from 'react';
import { apiClient } from '@/api/core';
import { useUserVocabulary } from '@/api/vocabulary';
import { TABLET_PAGE_TOP_PADDING } from '@/design';
import { WordDetailBody, WordDetailLoading, WordDetailMissing } from './WordDetailBody';

export interface WordDetailPanelProps {
  vocabularyId: string;
  registerTourTarget: (key: string) => (element: HTMLElement | null) => void;
  measureTourTarget: (key: string) => () => void;
}

/** The vocabulary tab's right-hand pane on the wide layout: one saved word in full. */
export function WordDetailPanel({ vocabularyId, registerTourTarget, measureTourTarget }: WordDetailPanelProps) {
  const { data: entry, isPending, isError } = useUserVocabulary(apiClient, vocabularyId);
  // While the card stack is dragged, the pane must not scroll under it.
  const [dragging, setDragging] = useState(false);
  if (isPending) return <WordDetailLoading />;
  if (isError || !entry) return <WordDetailMissing />;
  return (
    <div
      data-testid="word-detail-panel"
      data-scrollbar="hidden"
      data-dragging={dragging || undefined}
      // The stack moves with the pane's scrolling, which its size observer does not see.
      onScroll={measureTourTarget('stack')}
      style={{ height: '100%', overflowY: dragging ? 'hidden' : 'auto', overscrollBehavior: 'none', paddingTop: TABLET_PAGE_TOP_PADDING, paddingBottom: 24, boxSizing: 'border-box', scrollbarWidth: 'none' }}
    >
      <WordDetailBody
        entry={entry}
        large
        withShare
        showBack={false}
        onDragActiveChange={setDragging}
        layout={(header, stack) => (
          <>
            {header}
            <div ref={registerTourTarget('stack')} style={{ marginTop: 20 }}>
              {stack}
            </div>
          </>
        )}
      />
    </div>
  );
}
