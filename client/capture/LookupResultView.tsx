import { useRef, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import type { LookupSection } from '../api/account';
import type { LexiconAnalysis } from '../api/vocabulary';
import { useRovingFocus, useTheme } from '../design';
import { useFigures } from '../i18n';
import { useLearningLanguages } from '../services/learningLanguages';
import { keepActiveSection, useLookupSections } from './lookupSections';

export interface LookupResultViewProps {
  analysis: LexiconAnalysis;
  /** The heading; the analysis's lemma when absent. */
  word?: string | null;
  /** The language of the translation shown; the learner's native language when absent. */
  translationLanguage?: string;
  /** The panel quotes its translation and shows at most three examples. */
  variant?: 'panel' | 'page';
  /** The section the learner chose; kept by the lookup session so it outlives a return to the words. */
  activeSection: LookupSection | null;
  onSelectSection: (section: LookupSection) => void;
}

const MAX_PANEL_EXAMPLES = 3;

function Chips({ items, filled }: { items: ReadonlyArray<{ label: string; on: boolean }>; filled: string }) {
  const theme = useTheme();
  return (
    <div style={{ display: 'flex', flexWrap: 'wrap', gap: 6 }}>
      {items.map(({ label, on }) => (
        <span
          key={label}
          style={{
            padding: '3px 10px',
            borderRadius: 999,
            border: `1px solid ${theme.colors.border}`,
            background: on ? filled : 'transparent',
            color: on ? theme.inkOn(filled) : theme.colors.ink,
            fontSize: 13,
            fontWeight: 600,
          }}
        >
          {label}
        </span>
      ))}
    </div>
  );
}

function SectionContent({
  section,
  analysis,
  translationLanguage,
  variant,
}: {
  section: LookupSection;
  analysis: LexiconAnalysis;
  translationLanguage: string;
  variant: 'panel' | 'page';
}) {
  const { t } = useTranslation('share');
  const figures = useFigures();
  const theme = useTheme();
  const quiet: CSSProperties = { color: theme.colors.inkMuted };
  switch (section) {
    case 'definition':
      return <p style={{ margin: 0 }}>{analysis.definition}</p>;
    case 'translation': {
      const entry = analysis.translations?.[translationLanguage];
      if (!entry?.translation) return <p style={{ margin: 0, ...quiet }}>{t('result.noTranslation')}</p>;
      return (
        <div>
          <p style={{ margin: 0, fontWeight: 700 }}>
            {variant === 'panel' ? `"${entry.translation}"` : entry.translation}
          </p>
          {entry.definition ? <p style={{ margin: '6px 0 0', fontSize: 13, ...quiet }}>{entry.definition}</p> : null}
        </div>
      );
    }
    case 'examples': {
      const examples = analysis.examples ?? [];
      if (examples.length === 0) return <p style={{ margin: 0, ...quiet }}>{t('result.noExamples')}</p>;
      if (variant === 'panel') {
        return (
          <div>
            {examples.slice(0, MAX_PANEL_EXAMPLES).map((example, index) => (
              <p
                key={example}
                style={{
                  margin: 0,
                  padding: '6px 0',
                  fontStyle: 'italic',
                  borderTop: index > 0 ? `1px solid ${theme.colors.borderFaint}` : 'none',
                }}
              >
                {`"${example}"`}
              </p>
            ))}
          </div>
        );
      }
      return (
        <ol style={{ margin: 0, paddingLeft: 0, listStyle: 'none' }}>
          {examples.map((example, index) => (
            <li key={example} style={{ marginBottom: 6 }}>
              <span style={{ color: theme.colors.danger, fontWeight: 800, marginRight: 6 }}>{`${figures.number(index + 1)}.`}</span>
              {example}
            </li>
          ))}
        </ol>
      );
    }
    case 'synonyms':
    case 'opposites': {
      const words = (section === 'synonyms' ? analysis.synonyms : analysis.opposites) ?? [];
      if (words.length === 0) {
        return <p style={{ margin: 0, ...quiet }}>{t(section === 'synonyms' ? 'result.noSynonyms' : 'result.noOpposites')}</p>;
      }
      return <Chips items={words.map((label) => ({ label, on: false }))} filled={theme.accentAt(0).fill} />;
    }
    case 'formality': {
      const formal = analysis.formal === true;
      const informal = analysis.informal === true;
      const sentence = formal && informal ? 'both' : formal ? 'formalOnly' : informal ? 'informalOnly' : 'neither';
      return (
        <div style={{ display: 'grid', gap: 8 }}>
          <Chips
            items={[
              { label: t('result.formality.formal'), on: formal },
              { label: t('result.formality.informal'), on: informal },
            ]}
            filled={theme.accentAt(0).fill}
          />
          <p style={{ margin: 0, ...quiet }}>{t(`result.formality.${sentence}`)}</p>
        </div>
      );
    }
  }
}

/** The analysis of a looked-up word: heading, pronunciation, level and one section at a time. */
export function LookupResultView({
  analysis,
  word,
  translationLanguage,
  variant = 'page',
  activeSection,
  onSelectSection,
}: LookupResultViewProps) {
  const { t, i18n } = useTranslation('share');
  const theme = useTheme();
  const sections = useLookupSections();
  const { nativeLanguage } = useLearningLanguages();
  const shownSection = keepActiveSection(activeSection, sections);
  const heading = word || analysis.lemma || '';
  const level = analysis.cefrLevel?.toLocaleUpperCase(i18n.language);
  const tabList = useRef<HTMLDivElement>(null);
  useRovingFocus(tabList, 'tab');

  return (
    <div style={{ display: 'grid', gap: 12, color: theme.colors.ink }}>
      <div style={{ display: 'flex', alignItems: 'baseline', gap: 10, flexWrap: 'wrap' }}>
        <h2 style={{ margin: 0, fontSize: variant === 'panel' ? 28 : 32, fontWeight: 900, ...theme.engrave() }}>{heading}</h2>
        {analysis.ipa ? <span style={{ color: theme.colors.inkMuted }}>{analysis.ipa}</span> : null}
        {level ? (
          <span
            style={{
              padding: '2px 8px',
              borderRadius: 6,
              fontSize: 12,
              fontWeight: 800,
              background: theme.accentAt(0).fill,
              color: theme.inkOn(theme.accentAt(0).fill),
            }}
          >
            {level}
          </span>
        ) : null}
      </div>
      <div style={{ display: 'flex', gap: 10 }}>
        <div ref={tabList} role="tablist" aria-label={t('result.sectionsLabel')} aria-orientation="vertical" style={{ display: 'grid', gap: 6, width: 128, flexShrink: 0, alignContent: 'start' }}>
          {sections.map((section) => {
            const selected = section === shownSection;
            return (
              <button
                key={section}
                type="button"
                role="tab"
                aria-selected={selected}
                onClick={() => onSelectSection(section)}
                style={{
                  padding: '6px 10px',
                  borderRadius: 999,
                  border: 'none',
                  cursor: 'pointer',
                  textAlign: 'left',
                  fontWeight: 800,
                  fontSize: 12,
                  background: selected ? theme.colors.danger : 'transparent',
                  color: selected ? theme.inkOn(theme.colors.danger) : theme.colors.ink,
                  opacity: selected ? 1 : 0.45,
                }}
              >
                {t(`result.tabs.${section}`).toLocaleUpperCase(i18n.language)}
              </button>
            );
          })}
        </div>
        <div role="tabpanel" style={{ flex: 1, minHeight: variant === 'panel' ? 104 : 110 }}>
          {shownSection ? (
            <SectionContent
              section={shownSection}
              analysis={analysis}
              translationLanguage={translationLanguage ?? nativeLanguage}
              variant={variant}
            />
          ) : null}
        </div>
      </div>
    </div>
  );
}
