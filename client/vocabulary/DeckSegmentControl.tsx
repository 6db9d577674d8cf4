import { memo, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { typography, useRovingFocus, useTheme } from '@/design';

export type Deck = 'words' | 'phrases' | 'dialogues';

export function isDeck(value: unknown): value is Deck {
  return value === 'words' || value === 'phrases' || value === 'dialogues';
}

const DECKS: ReadonlyArray<{ key: Deck; labelKey: string }> = [
  { key: 'words', labelKey: 'list.segmentWords' },
  { key: 'phrases', labelKey: 'list.segmentPhrases' },
  { key: 'dialogues', labelKey: 'list.segmentDialogues' },
];

export interface DeckSegmentControlProps {
  deck: Deck;
  onChange: (deck: Deck) => void;
  /** On the wide layout the control is as wide as its content; on the phone it fills the line. */
  stretch: boolean;
}

// The segments stand above the word list, which renders again with every letter of a search.
export const DeckSegmentControl = memo(function DeckSegmentControl({ deck, onChange, stretch }: DeckSegmentControlProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('phrasebook');
  const tone = theme.cardTone(theme.colors.ink);
  const list = useRef<HTMLDivElement>(null);
  useRovingFocus(list, 'tab');
  return (
    <div ref={list} role="tablist" aria-label={t('list.segmentsLabel')} data-testid="deck-segments" style={{ display: stretch ? 'flex' : 'inline-flex', gap: 6, alignSelf: 'flex-start', width: stretch ? '100%' : undefined }}>
      {DECKS.map(({ key, labelKey }) => {
        const selected = key === deck;
        return (
          <button
            key={key}
            type="button"
            role="tab"
            aria-selected={selected}
            onClick={() => onChange(key)}
            style={{
              flex: stretch ? 1 : undefined,
              borderRadius: 999,
              padding: '8px 16px',
              cursor: 'pointer',
              fontFamily: theme.fonts.base,
              fontSize: typography.size.caption,
              fontWeight: typography.weight.black,
              letterSpacing: typography.tracking.wide,
              whiteSpace: 'nowrap',
              ...(selected
                ? { ...tone.surface, borderColor: tone.ink, color: tone.ink, ...theme.cardShadow(theme.colors.shadow, 3) }
                : { background: 'transparent', border: '1px solid transparent', color: theme.colors.inkMuted }),
            }}
          >
            {t(labelKey).toLocaleUpperCase(i18n.language)}
          </button>
        );
      })}
    </div>
  );
});
