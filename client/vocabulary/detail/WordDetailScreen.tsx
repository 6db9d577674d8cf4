import { useParams, useSearchParams } from 'react-router';
import { apiClient } from '@/api/core';
import { useUserVocabulary, useUserVocabularyByVocabularyId } from '@/api/vocabulary';
import { contentColumnStyle, Screen, useThemeLayout } from '@/design';
import { isDesktopShell } from '@/desktop';
import { WordDetailBody, WordDetailLoading, WordDetailMissing } from './WordDetailBody';

/** The route "vocabulary/[id]": a saved word by its entry id, or by its lexicon id with `by=vocabulary`. */
export function WordDetailScreen() {
  const { id = '' } = useParams();
  const [params] = useSearchParams();
  const byLexicon = params.get('by') === 'vocabulary';
  const { isTablet } = useThemeLayout();
  const byEntry = useUserVocabulary(apiClient, byLexicon ? null : id);
  const byVocabulary = useUserVocabularyByVocabularyId(apiClient, byLexicon ? id : null);
  const query = byLexicon ? byVocabulary : byEntry;
  const entry = query.data ?? null;

  return (
    <Screen withHorizontalPadding data-testid="word-detail-screen" style={{ overflowY: 'auto' }}>
      {query.isPending ? (
        <WordDetailLoading />
      ) : query.isError || !entry ? (
        <WordDetailMissing />
      ) : (
        <WordDetailBody
          entry={entry}
          large={false}
          withShare={isTablet || isDesktopShell()}
          showBack
          layout={(header, stack) =>
            isTablet ? (
              <div style={{ display: 'flex', gap: 32, width: '100%', maxWidth: 1080, margin: '0 auto', paddingTop: 24 }}>
                <div style={{ flex: 1, minWidth: 0 }}>{header}</div>
                <div style={{ flex: 1.4, minWidth: 0 }}>{stack}</div>
              </div>
            ) : (
              <div style={{ ...contentColumnStyle, paddingTop: 12 }}>
                {header}
                <div style={{ marginTop: 20, flex: 1 }}>{stack}</div>
              </div>
            )
          }
        />
      )}
    </Screen>
  );
}
