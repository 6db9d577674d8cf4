import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { RuledText, useTapFeedback } from '@/components';
import { typography } from '@/design';

export interface MeaningRevealProps {
  text: string | null | undefined;
  isRevealed: boolean;
  onToggle: () => void;
  color: string;
  style?: CSSProperties;
}

/** A back translation kept behind word bars until the learner asks for it. */
export function MeaningReveal({ text, isRevealed, onToggle, color, style }: MeaningRevealProps) {
  const { t } = useTranslation('phrasebook');
  const tap = useTapFeedback();
  if (!text) return null;
  return (
    <button
      type="button"
      aria-expanded={isRevealed}
      aria-label={isRevealed ? t('deck.hideMeaning') : t('deck.showMeaning')}
      onClick={() => {
        tap();
        onToggle();
      }}
      style={{ display: 'block', padding: 0, border: 'none', background: 'none', textAlign: 'start', cursor: 'pointer', ...style }}
    >
      {isRevealed ? (
        <span style={{ color, opacity: 0.72, fontSize: typography.size.label, fontStyle: 'italic', lineHeight: 1.45 }}>{text}</span>
      ) : (
        <RuledText text={text} color={color} style={{ fontSize: typography.size.label }} />
      )}
    </button>
  );
}
