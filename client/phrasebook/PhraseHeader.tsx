import { useTranslation } from 'react-i18next';
import type { UserPhrase } from '@/api/phrasebook';
import { typography, useTheme } from '@/design';
import { headerTextSize } from './deckModel';
import { languagePairLine } from './labels';
import { RoundIconButton } from '@/components';

export interface PhraseHeaderProps {
  phrase: UserPhrase;
  wide?: boolean;
  onRemove: () => void;
  onShare: () => void;
  isSharing?: boolean;
}

export function PhraseHeader({ phrase, wide = false, onRemove, onShare, isSharing = false }: PhraseHeaderProps) {
  const { t, i18n } = useTranslation('phrasebook');
  const theme = useTheme();
  const size = headerTextSize([...phrase.sourceText].length, wide, typography.size);
  const lines = wide ? 5 : 3;
  return (
    <header style={{ display: 'flex', flexDirection: 'column', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <span style={{ fontSize: typography.size.caption, fontWeight: 900, letterSpacing: 2, color: theme.colors.inkMuted }}>
        {languagePairLine(phrase.sourceLanguage, phrase.targetLanguage, i18n.language)}
      </span>
      <h1
        data-testid="phrase-source"
        style={{
          margin: `${wide ? 14 : 10}px 0 0`,
          fontSize: size,
          lineHeight: 1.28,
          fontWeight: 700,
          display: '-webkit-box',
          WebkitLineClamp: lines,
          WebkitBoxOrient: 'vertical',
          overflow: 'hidden',
          overflowWrap: 'anywhere',
          ...theme.emboss(),
        }}
      >
        {phrase.sourceText}
      </h1>
      {phrase.function ? (
        <span
          style={{
            marginTop: 9,
            fontSize: typography.size.caption,
            color: theme.colors.inkMuted,
            whiteSpace: 'nowrap',
            overflow: 'hidden',
            textOverflow: 'ellipsis',
          }}
        >
          {phrase.function}
        </span>
      ) : null}
      <span style={{ height: 1, marginTop: 15, background: theme.colors.borderFaint }} />
      {wide ? (
        <div style={{ display: 'flex', gap: 12, marginTop: 22 }}>
          <RoundIconButton icon="share-nodes" label={t('deck.share')} onPress={onShare} disabled={isSharing} />
          <RoundIconButton icon="trash-can" label={t('deck.remove')} onPress={onRemove} />
        </div>
      ) : null}
    </header>
  );
}
