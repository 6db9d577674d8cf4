import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient } from '@/api/core';
import { useSavePhraseMutation, useStreamAnalyzePhrase, type PhraseRendering } from '@/api/phrasebook';
import { Spinner, typography, useTheme } from '@/design';
import { useTapFeedback } from '@/components';
import { canAsk, lengthCounter, PHRASE_MAX_LENGTH } from './composerRules';
import { languagePairLine } from './labels';
import { RenderingCard } from './RenderingCard';

export interface PhraseComposerProps {
  baseUrl: string;
  sourceLanguage: string;
  targetLanguage: string;
  value: string;
  onChangeValue: (text: string) => void;
  hasMatches: boolean;
  isSearching: boolean;
}

const CARD_WIDTH = 236;
const CARD_GAP = 9;

export function PhraseComposer({
  baseUrl,
  sourceLanguage,
  targetLanguage,
  value,
  onChangeValue,
  hasMatches,
  isSearching,
}: PhraseComposerProps) {
  const { t, i18n } = useTranslation('phrasebook');
  const theme = useTheme();
  const tap = useTapFeedback();
  const analysis = useStreamAnalyzePhrase(baseUrl);
  const save = useSavePhraseMutation(apiClient);
  const [savedTexts, setSavedTexts] = useState<string[]>([]);
  const trimmed = value.trim();

  // A new text starts over: the saved marks go and a running analysis is dropped.
  const { reset } = analysis;
  const lastTrimmed = useRef(trimmed);
  useEffect(() => {
    if (lastTrimmed.current === trimmed) return;
    lastTrimmed.current = trimmed;
    setSavedTexts([]);
    reset();
  }, [trimmed, reset]);

  const askable = canAsk({ trimmed, hasMatches, isSearching, isStreaming: analysis.isStreaming });
  const ask = () => {
    if (!askable) return;
    // The ask button turns off while the answer streams: the keyboard goes back to the field.
    if (document.activeElement instanceof HTMLButtonElement) fieldRef.current?.focus({ preventScroll: true });
    tap();
    analysis.start({ sourceText: trimmed }).catch(() => undefined);
  };

  const final = analysis.data;
  const renderings: PhraseRendering[] = final?.renderings ?? analysis.partial?.renderings ?? [];
  const saveRendering = (rendering: PhraseRendering) => {
    if (!final) return;
    save.mutate(
      { sourceText: final.sourceText, function: final.function, renderings: [rendering] },
      { onSuccess: () => setSavedTexts((texts) => [...texts, rendering.text]) },
    );
  };
  // A saved rendering loses its save button: the keyboard moves on to the next one still to save, else the field.
  const renderingRow = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (savedTexts.length === 0 || document.activeElement !== document.body) return;
    const next = renderingRow.current?.querySelector<HTMLElement>('button:not(:disabled)') ?? fieldRef.current;
    next?.focus({ preventScroll: true });
  }, [savedTexts]);

  // The field grows with its text (and a long placeholder) instead of hiding it.
  const fieldRef = useRef<HTMLTextAreaElement | null>(null);
  useLayoutEffect(() => {
    const field = fieldRef.current;
    if (!field) return;
    field.style.height = 'auto';
    field.style.height = `${field.scrollHeight}px`;
  });

  const counter = lengthCounter(trimmed, i18n.language);
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);
  return (
    <section aria-label={t('compose.title')} style={{ display: 'flex', flexDirection: 'column', gap: 8, fontFamily: theme.fonts.base }}>
      <span style={{ fontSize: typography.size.caption, fontWeight: 900, letterSpacing: 2, color: theme.colors.inkMuted }}>
        {languagePairLine(sourceLanguage, targetLanguage, i18n.language)}
      </span>
      <form
        role="search"
        onSubmit={(event) => {
          event.preventDefault();
          ask();
        }}
        style={{ display: 'flex', gap: 10, alignItems: 'flex-start' }}
      >
        <textarea
          ref={fieldRef}
          rows={1}
          value={value}
          onChange={(event) => onChangeValue(event.target.value.replace(/\n/gu, ' ').slice(0, PHRASE_MAX_LENGTH))}
          onKeyDown={(event) => {
            // One line of text: the return key asks, as a search field's would.
            if (event.key === 'Enter' && !event.shiftKey) {
              event.preventDefault();
              ask();
            }
          }}
          maxLength={PHRASE_MAX_LENGTH}
          placeholder={t('list.field')}
          aria-label={t('list.field')}
          autoCapitalize="sentences"
          autoCorrect="off"
          spellCheck={false}
          enterKeyHint="search"
          style={
            {
              flex: 1,
              minWidth: 0,
              minHeight: 48,
              boxSizing: 'border-box',
              padding: '13px 14px',
              resize: 'none',
              overflow: 'hidden',
              lineHeight: '20px',
              borderRadius: 12,
              border: `1px solid ${theme.colors.border}`,
              background: theme.colors.backgroundSunken,
              color: theme.colors.ink,
              fontFamily: theme.fonts.base,
              fontSize: typography.size.body,
              '--placeholder-color': theme.colors.inkFaint,
            } as CSSProperties
          }
        />
        <button
          type="submit"
          disabled={!askable}
          aria-label={askable ? t('list.ask') : t('list.search')}
          style={{
            width: 48,
            height: 48,
            flexShrink: 0,
            borderRadius: 12,
            display: 'flex',
            alignItems: 'center',
            justifyContent: 'center',
            background: askable ? theme.colors.ink : 'transparent',
            border: askable ? 'none' : `1px solid ${theme.colors.border}`,
            color: askable ? theme.colors.inkInverse : theme.colors.inkMuted,
            fontSize: 22,
            fontFamily: theme.fonts.base,
            cursor: askable ? 'pointer' : 'default',
          }}
        >
          {analysis.isStreaming ? <Spinner color={theme.colors.inkMuted} size={18} /> : askable ? '\u2192' : '\u2315'}
        </button>
      </form>
      {counter.visible ? (
        <span
          data-testid="phrase-counter"
          style={{
            fontSize: typography.size.caption,
            color: counter.full ? theme.colors.warning : theme.colors.inkMuted,
            textAlign: 'end',
          }}
        >
          {counter.text}
        </span>
      ) : null}
      {askable ? (
        <span style={{ fontSize: typography.size.caption, color: theme.colors.inkMuted }}>{t('list.notInBook')}</span>
      ) : null}
      {final && final.renderings.length === 0 ? (
        <p style={{ margin: '6px 0 0', fontSize: typography.size.label, color: theme.colors.inkMuted }}>{t('compose.empty')}</p>
      ) : null}
      {analysis.isStreaming || renderings.length > 0 ? (
        <div style={{ display: 'flex', flexDirection: 'column', gap: 10, marginTop: 8 }}>
          <span
            role="heading"
            aria-level={3}
            style={{ fontSize: typography.size.caption, fontWeight: 900, letterSpacing: 3, color: theme.colors.inkMuted }}
          >
            {upper(t('compose.heading'))}
          </span>
          <div
            ref={renderingRow}
            data-testid="rendering-row"
            data-scrollbar="hidden"
            style={{
              display: 'flex',
              gap: CARD_GAP,
              overflowX: 'auto',
              scrollbarWidth: 'none',
              scrollSnapType: 'x mandatory',
              padding: '2px 2px 10px',
            }}
          >
            {renderings.map((rendering, index) => {
              const saved = savedTexts.includes(rendering.text);
              return (
                <div key={`${index}-${rendering.text}`} style={{ width: CARD_WIDTH, flexShrink: 0, scrollSnapAlign: 'start' }}>
                  <RenderingCard
                    rendering={rendering}
                    isSelected={saved}
                    leadLabel={saved ? t('list.savedOne') : undefined}
                    onStudy={final && !saved ? () => saveRendering(rendering) : undefined}
                    studyLabel={final && !saved ? t('list.saveOne') : undefined}
                  />
                </div>
              );
            })}
            {analysis.isStreaming ? (
              <div
                style={{
                  width: CARD_WIDTH,
                  minHeight: 140,
                  flexShrink: 0,
                  display: 'flex',
                  alignItems: 'center',
                  justifyContent: 'center',
                  borderRadius: 16,
                  border: `1px dashed ${theme.colors.inkFaint}`,
                }}
              >
                <Spinner color={theme.colors.inkFaint} />
              </div>
            ) : null}
          </div>
        </div>
      ) : null}
    </section>
  );
}
