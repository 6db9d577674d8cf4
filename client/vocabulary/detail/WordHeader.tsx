import { useTranslation } from 'react-i18next';
import { Icon, measureEngravedMaxFontSize, typography, useBoxWidth, useTheme } from '@/design';

export interface WordHeaderProps {
  word: string;
  phonetic: string;
  article: string | null;
  plural: string | null;
  /** Without it (no voice for the word's language) no speaker is shown. */
  onPressPronunciation?: () => void;
  isSpeaking?: boolean;
  onPressShare?: () => void;
  large?: boolean;
}

function fittedSize(word: string, width: number | undefined, family: string): number {
  if (!width) return 40;
  const size = measureEngravedMaxFontSize(word, width - 12, family);
  return Math.min(40, Math.max(22, size));
}

/** The word with its article, phonetic text and plural, and the share and speaker buttons. */
export function WordHeader({ word, phonetic, article, plural, onPressPronunciation, isSpeaking = false, onPressShare, large = false }: WordHeaderProps) {
  const theme = useTheme();
  const { t } = useTranslation('vocabulary');
  const { ref: box, width } = useBoxWidth<HTMLDivElement>();
  const size = large ? fittedSize(word, width, theme.fonts.base) : typography.size.heading;
  const lineHeight = large ? Math.round(1.2 * size) : 30;
  const well = large ? 46 : 36;
  const button = {
    width: well,
    height: well,
    borderRadius: well / 2,
    border: 'none',
    cursor: 'pointer',
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    backgroundColor: theme.colors.background,
    ...theme.cardShadow(theme.colors.shadow, 3),
  } as const;
  return (
    <div data-testid="word-header" style={{ display: 'flex', alignItems: 'flex-start', gap: 12, fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <div ref={box} style={{ flex: 1, minWidth: 0 }}>
        {article && (
          <div style={{ fontSize: Math.round(0.42 * size), lineHeight: `${Math.round(1.1 * Math.round(0.42 * size))}px`, color: theme.colors.inkMuted }}>{article}</div>
        )}
        <h1 data-testid="detail-word" style={{ margin: 0, fontSize: size, lineHeight: `${lineHeight}px`, fontWeight: typography.weight.black, overflowWrap: 'anywhere' }}>
          {word}
        </h1>
        {phonetic && <div style={{ marginTop: 4, fontSize: typography.size.label, color: theme.colors.inkMuted }}>{phonetic}</div>}
        {plural && (
          <div style={{ marginTop: 4, fontSize: typography.size.caption }}>
            <span style={{ fontWeight: typography.weight.black, letterSpacing: typography.tracking.wide, color: theme.colors.inkMuted }}>{t('detail.section.plural')}</span> {plural}
          </div>
        )}
        <div aria-hidden style={{ marginTop: 8, height: 4, width: Math.max(24, 7 * phonetic.trim().length), backgroundColor: theme.colors.danger }} />
      </div>
      {onPressShare && (
        <button type="button" aria-label={t('card.swipe.share')} data-testid="detail-share" onClick={onPressShare} style={button}>
          <Icon name="share-nodes" size={18} />
        </button>
      )}
      {onPressPronunciation && (
        <button type="button" aria-label={word} data-testid="detail-speak" onClick={onPressPronunciation} style={button}>
          <Icon name={isSpeaking ? 'volume-high' : 'volume-low'} size={18} color={isSpeaking ? theme.colors.warning : theme.colors.ink} />
        </button>
      )}
    </div>
  );
}
