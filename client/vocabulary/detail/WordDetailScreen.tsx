import { useState } from 'react';
import { useParams, useSearchParams } from 'react-router';
import { apiClient } from '@/api/core';
import { useUserVocabulary, useUserVocabularyByVocabularyId } from '@/api/vocabulary';
import {
  HelpGuideTour,
  LoadFailedState,
  NotFoundState,
  RefreshFailedNotice,
  useHelpGuide,
  useLoadState,
  VOCABULARY_DETAIL_TOUR_CODE,
  VOCABULARY_DETAIL_TOUR_STEPS,
} from '@/components';
import { contentColumnStyle, Screen, useThemeLayout } from '@/design';
import { isDesktopShell } from '@/desktop';
import { WORD_NOT_FOUND, WordDetailBody, WordDetailLoading } from './WordDetailBody';

/** The route "vocabulary/[id]": a saved word by its entry id, or by its lexicon id with `by=vocabulary`. */
export function WordDetailScreen() {
  const { id = '' } = useParams();
  const [params] = useSearchParams();
  const byLexicon = params.get('by') === 'vocabulary';
  const { isTablet } = useThemeLayout();
  const byEntry = useUserVocabulary(apiClient, byLexicon ? null : id);
  const byVocabulary = useUserVocabularyByVocabularyId(apiClient, byLexicon ? id : null);
  const query = byLexicon ? byVocabulary : byEntry;
  // Looked up by its lexicon id, a word the learner has not saved answers nothing.
  const state = useLoadState(query, (entry) => entry === null);
  const guide = useHelpGuide(VOCABULARY_DETAIL_TOUR_CODE);
  const [dragging, setDragging] = useState(false);

  return (
    // The stack moves with the page's scrolling, which its size observer does not see.
    <Screen withHorizontalPadding data-testid="word-detail-screen" style={{ overflowY: dragging ? 'hidden' : 'auto' }} onScroll={guide.measure('stack')}>
      {state.kind === 'loading' ? (
        <WordDetailLoading />
      ) : state.kind === 'failed' ? (
        <LoadFailedState loads={[query]} backTo="/vocabularys" />
      ) : state.kind === 'notFound' || state.data === null ? (
        <NotFoundState message={WORD_NOT_FOUND} backTo="/vocabularys" />
      ) : (
        <>
          <RefreshFailedNotice loads={[query]} style={{ marginTop: 12 }} />
          <WordDetailBody
            entry={state.data}
            large={false}
            withShare={isTablet || isDesktopShell()}
            showBack
            onDragActiveChange={setDragging}
            layout={(header, stack) =>
              isTablet ? (
                <div style={{ display: 'flex', gap: 32, width: '100%', maxWidth: 1080, margin: '0 auto', paddingTop: 24 }}>
                  <div style={{ flex: 1, minWidth: 0 }}>{header}</div>
                  <div ref={guide.register('stack')} style={{ flex: 1.4, minWidth: 0 }}>
                    {stack}
                  </div>
                </div>
              ) : (
                // The column fills the screen so that the Back button sits at its bottom.
                <div style={{ ...contentColumnStyle, flex: '1 0 auto', display: 'flex', flexDirection: 'column', paddingTop: 12 }}>
                  {header}
                  <div ref={guide.register('stack')} style={{ marginTop: 20, flex: 1, display: 'flex', flexDirection: 'column' }}>
                    {stack}
                  </div>
                </div>
              )
            }
          />
        </>
      )}
      <HelpGuideTour guide={guide} tour="vocabulary" steps={VOCABULARY_DETAIL_TOUR_STEPS} />
    </Screen>
  );
}
