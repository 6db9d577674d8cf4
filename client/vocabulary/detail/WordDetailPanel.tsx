import { useState } from 'react';
import { apiClient } from '@/api/core';
import { useUserVocabulary } from '@/api/vocabulary';
import { LoadFailedState, useLoadState } from '@/components';
import { TABLET_PAGE_TOP_PADDING } from '@/design';
import { WordDetailBody, WordDetailLoading, WordDetailMissing } from './WordDetailBody';

export interface WordDetailPanelProps {
  vocabularyId: string;
  registerTourTarget: (key: string) => (element: HTMLElement | null) => void;
  measureTourTarget: (key: string) => () => void;
}

/** The vocabulary tab's right-hand pane on the wide layout: one saved word in full. */
export function WordDetailPanel({ vocabularyId, registerTourTarget, measureTourTarget }: WordDetailPanelProps) {
  const query = useUserVocabulary(apiClient, vocabularyId);
  // A refresh that fails keeps the word; the list beside it tells that the refresh failed.
  const state = useLoadState(query);
  // While the card stack is dragged, the pane must not scroll under it.
  const [dragging, setDragging] = useState(false);
  if (state.kind === 'loading') return <WordDetailLoading />;
  if (state.kind === 'failed') return <LoadFailedState loads={[query]} />;
  // The list beside it is the way back.
  if (state.kind === 'notFound') return <WordDetailMissing />;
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
        entry={state.data}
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
