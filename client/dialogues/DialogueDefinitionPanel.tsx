import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient } from '@/api/core';
import type { DialogueSpan, DialogueTurn } from '@/api/dialogues';
import { useUserPhrase } from '@/api/phrasebook';
import { useUserVocabulary } from '@/api/vocabulary';
import { Icon, localizePartOfSpeech, Spinner, typography, useTheme } from '@/design';
import { RoundIconButton, useFittedFontSize } from '@/components';
import { useSpeak } from '@/services';
import { selectedRendering } from '@/phrasebook';
import { DialogueSpanText } from './DialogueSpanText';

export interface DialogueDefinitionPanelProps {
  span: DialogueSpan;
  turn: DialogueTurn;
  language: string;
  onClose: () => void;
  onOpenInBank: (span: DialogueSpan) => void;
}

interface Entry {
  headword: string;
  meaning?: string;
  backTranslation?: string;
  ipa?: string;
  chips: string[];
  synonyms?: string[];
  opposites?: string[];
}

function useEntry(span: DialogueSpan, interfaceLanguage: string): { entry: Entry | null; isLoading: boolean } {
  const word = useUserVocabulary(apiClient, span.kind === 'word' ? span.refId : null);
  const phrase = useUserPhrase(apiClient, span.kind === 'phrase' ? span.refId : null);
  if (span.kind === 'word') {
    const vocabulary = word.data?.vocabulary;
    if (!vocabulary?.lemma) return { entry: null, isLoading: word.isPending && word.fetchStatus !== 'idle' };
    const partOfSpeech = localizePartOfSpeech(interfaceLanguage, vocabulary.partOfSpeech);
    return {
      isLoading: false,
      entry: {
        headword: vocabulary.lemma,
        meaning: vocabulary.definition,
        ipa: vocabulary.ipa,
        chips: [
          ...(partOfSpeech ? [partOfSpeech] : []),
          ...(vocabulary.cefrLevel ? [vocabulary.cefrLevel.toUpperCase()] : []),
          ...(vocabulary.context ? [`#${vocabulary.context}`] : []),
        ],
        synonyms: vocabulary.synonyms ?? [],
        opposites: vocabulary.opposites ?? [],
      },
    };
  }
  const rendering = selectedRendering(phrase.data?.renderings, phrase.data?.selectedIndex);
  if (!phrase.data || !rendering) return { entry: null, isLoading: phrase.isPending && phrase.fetchStatus !== 'idle' };
  return {
    isLoading: false,
    entry: { headword: rendering.text, meaning: phrase.data.sourceText, backTranslation: rendering.backTranslation, chips: [] },
  };
}

function Box({ title, children }: { title: string; children: ReactNode }) {
  const theme = useTheme();
  const { i18n } = useTranslation();
  return (
    <section style={{ border: `0.5px solid ${theme.colors.inkFaint}`, borderRadius: 14, padding: 12, display: 'flex', flexDirection: 'column', gap: 6 }}>
      <span style={{ fontSize: 10, fontWeight: 900, letterSpacing: 2, color: theme.colors.inkMuted }}>
        {title.toLocaleUpperCase(i18n.language)}
      </span>
      {children}
    </section>
  );
}

export function DialogueDefinitionPanel({ span, turn, language, onClose, onOpenInBank }: DialogueDefinitionPanelProps) {
  const { t, i18n } = useTranslation('dialogues');
  const theme = useTheme();
  const speech = useSpeak(language);
  const { entry, isLoading } = useEntry(span, i18n.language);
  const fitted = useFittedFontSize(entry?.headword ?? '', typography.size.heading, 17);
  return (
    <aside data-testid="definition-panel" style={{ display: 'flex', flexDirection: 'column', gap: 12, minHeight: 0, height: '100%', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 10 }}>
        <RoundIconButton icon="xmark" label={t('definition.close')} onPress={onClose} size={40} iconSize={16} look="outlined" />
        <div ref={fitted.onLayout} style={{ flex: 1, minWidth: 0 }}>
          {entry ? (
            <>
              <div
                role="heading"
                aria-level={2}
                style={{
                  fontSize: fitted.fontSize,
                  lineHeight: 1.1,
                  fontWeight: 900,
                  display: '-webkit-box',
                  WebkitLineClamp: 2,
                  WebkitBoxOrient: 'vertical',
                  overflow: 'hidden',
                  ...theme.emboss(),
                }}
              >
                {entry.headword}
              </div>
              {entry.ipa ? <div style={{ fontStyle: 'italic', color: theme.colors.inkMuted, fontSize: typography.size.caption }}>{entry.ipa}</div> : null}
            </>
          ) : isLoading ? (
            <Spinner color={theme.colors.inkFaint} />
          ) : (
            <span style={{ color: theme.colors.inkMuted, fontSize: typography.size.label }}>{t('definition.missing')}</span>
          )}
        </div>
        {speech.isSupported && entry ? (
          <button
            type="button"
            aria-label={t('definition.hear')}
            onClick={() => speech.speak(entry.headword)}
            style={{ width: 40, height: 40, border: 'none', background: 'none', cursor: 'pointer', flexShrink: 0 }}
          >
            <Icon name={speech.isSpeaking ? 'volume-high' : 'volume-low'} size={20} color={speech.isSpeaking ? theme.colors.warning : theme.colors.ink} />
          </button>
        ) : null}
      </div>
      {entry ? (
        <div data-scrollbar="hidden" style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none', display: 'flex', flexDirection: 'column', gap: 12 }}>
          {entry.chips.length > 0 ? (
            <div style={{ display: 'flex', flexWrap: 'wrap', gap: 6 }}>
              {entry.chips.map((chip) => (
                <span key={chip} style={{ padding: '2px 10px', borderRadius: 999, border: `0.5px solid ${theme.colors.inkFaint}`, fontSize: typography.size.caption, color: theme.colors.inkMuted }}>
                  {chip}
                </span>
              ))}
            </div>
          ) : null}
          <Box title={t('definition.means')}>
            <span style={{ fontSize: typography.size.label, lineHeight: 1.45 }}>{entry.meaning || '-'}</span>
            {entry.backTranslation ? (
              <span style={{ fontSize: typography.size.label, fontStyle: 'italic', color: theme.colors.inkMuted }}>{entry.backTranslation}</span>
            ) : null}
          </Box>
          <Box title={t('definition.inThisTurn')}>
            <div style={{ borderLeft: `2px solid ${theme.colors.ink}`, paddingLeft: 10 }}>
              <DialogueSpanText text={turn.text} spans={[span]} inkStrong={theme.colors.ink} inkMuted={theme.colors.inkMuted} style={{ fontSize: typography.size.label, lineHeight: 1.5 }} />
            </div>
          </Box>
          {span.kind === 'word' ? (
            <Box title={t('definition.also')}>
              <span style={{ fontSize: typography.size.label }}>{`\u2248 ${entry.synonyms?.length ? entry.synonyms.join(', ') : '\u2014'}`}</span>
              <span style={{ fontSize: typography.size.label }}>{`\u2260 ${entry.opposites?.length ? entry.opposites.join(', ') : '\u2014'}`}</span>
            </Box>
          ) : null}
        </div>
      ) : null}
      <button
        type="button"
        onClick={() => onOpenInBank(span)}
        style={{
          height: 46,
          borderRadius: 14,
          border: `0.5px solid ${theme.colors.inkFaint}`,
          background: 'transparent',
          color: theme.colors.ink,
          fontFamily: theme.fonts.base,
          fontSize: typography.size.caption,
          fontWeight: 900,
          letterSpacing: 1.5,
          cursor: 'pointer',
          display: 'flex',
          alignItems: 'center',
          justifyContent: 'center',
          gap: 8,
          flexShrink: 0,
        }}
      >
        {t('definition.openInBank').toLocaleUpperCase(i18n.language)}
        <Icon name="chevron-right" size={14} color={theme.colors.ink} />
      </button>
    </aside>
  );
}
