import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient } from '@/api/core';
import { useWordLog } from '@/api/practice/wordLogs';
import { useVocabularyContextLabel, type UserVocabulary } from '@/api/vocabulary';
import { ReportSheet, type ReportIssue } from '@/components';
import { AppBottomSheet, Spinner, useTheme, useWindowSize } from '@/design';
import { useLearningLanguages } from '@/services/learningLanguages';
import { useSpeak } from '@/services/speech';
import { useShareWord } from '../useShareWord';
import { buildSourceLine, composePlural, metadataLine } from './wordCards';
import { WordAnalysisStack } from './WordAnalysisStack';
import { WordHeader } from './WordHeader';

/** Fixed text: shown for a missing entry in every interface language. */
export const WORD_NOT_FOUND = 'Couldn\u2019t find this word.';

export function WordDetailLoading() {
  return (
    <div data-testid="detail-loading" style={{ flex: 1, display: 'flex', alignItems: 'center', justifyContent: 'center', padding: 40 }}>
      <Spinner size={24} />
    </div>
  );
}

export function WordDetailMissing() {
  const theme = useTheme();
  return (
    <div data-testid="detail-missing" style={{ flex: 1, display: 'flex', alignItems: 'center', justifyContent: 'center', padding: 40, color: theme.colors.ink, opacity: 0.7, fontFamily: theme.fonts.base }}>
      {WORD_NOT_FOUND}
    </div>
  );
}

export interface WordDetailBodyProps {
  entry: UserVocabulary;
  large: boolean;
  withShare: boolean;
  showBack: boolean;
  onDragActiveChange?: (active: boolean) => void;
  /** Lays out the header and the stack (side by side or one above the other). */
  layout: (header: ReactNode, stack: ReactNode) => ReactNode;
}

/** The header and the card stack of one saved word, with the report sheet its cards open. */
export function WordDetailBody({ entry, large, withShare, showBack, onDragActiveChange, layout }: WordDetailBodyProps) {
  const { i18n } = useTranslation('vocabulary');
  const { height } = useWindowSize();
  const vocabulary = entry.vocabulary ?? {};
  const { nativeLanguage } = useLearningLanguages();
  const contextLabel = useVocabularyContextLabel(apiClient);
  const { data: wordLog } = useWordLog(entry.vocabularyId);
  const { speak, isSpeaking, isSupported: canSpeak } = useSpeak(vocabulary.language ?? 'en');
  const share = useShareWord();
  const [report, setReport] = useState<{ issue: ReportIssue; open: boolean }>({ issue: 'other', open: false });
  const { t } = useTranslation('vocabulary');

  const header = (
    <WordHeader
      word={vocabulary.lemma ?? ''}
      phonetic={vocabulary.ipa ?? ''}
      article={vocabulary.articleForm ?? null}
      plural={composePlural(vocabulary.pluralArticleForm, vocabulary.pluralForm)}
      onPressPronunciation={canSpeak ? () => speak(vocabulary.lemma ?? '') : undefined}
      isSpeaking={isSpeaking}
      onPressShare={withShare ? () => void share(entry.id, vocabulary.lemma ?? '') : undefined}
      large={large}
    />
  );
  const stack = (
    <WordAnalysisStack
      key={entry.id}
      vocabulary={vocabulary}
      translation={vocabulary.translations?.[nativeLanguage]}
      metadataText={metadataLine(vocabulary, contextLabel)}
      wordLog={wordLog}
      sourceLine={buildSourceLine(entry, i18n.language, t('detail.log.savedInApp'))}
      onPressReport={(issue) => setReport({ issue, open: true })}
      showBack={showBack}
      onDragActiveChange={onDragActiveChange}
    />
  );
  return (
    <>
      {layout(header, stack)}
      <AppBottomSheet visible={report.open} onClose={() => setReport((current) => ({ ...current, open: false }))} snapPoints={[0.92 * height]}>
        <ReportSheet
          key={report.issue}
          initialIssue={report.issue}
          onDismiss={() => setReport((current) => ({ ...current, open: false }))}
          target={{
            targetType: 'vocabulary',
            targetId: entry.vocabularyId,
            word: vocabulary.lemma ?? '',
            pronunciation: vocabulary.ipa,
            level: vocabulary.cefrLevel ? vocabulary.cefrLevel.toUpperCase() : '\u2014',
          }}
        />
      </AppBottomSheet>
    </>
  );
}
