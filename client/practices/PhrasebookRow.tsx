import { useTranslation } from 'react-i18next';
import { radii, typography, useTheme } from '@/design';

export function PhrasebookRow({ phraseTotal, onPress }: { phraseTotal: number | null; onPress: () => void }) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('phrasebook');
  return (
    <button
      type="button"
      onClick={onPress}
      data-testid="phrasebook-row"
      style={{
        ...theme.cardSurface(5),
        borderRadius: radii.card,
        padding: '13px 15px',
        display: 'flex',
        alignItems: 'center',
        gap: 11,
        cursor: 'pointer',
        // The row keeps its height in a column short of room: the word bank above it gives way.
        flexShrink: 0,
        color: theme.colors.ink,
        fontFamily: theme.fonts.base,
        textAlign: 'left',
      }}
    >
      <span style={{ width: 4, minHeight: 34, alignSelf: 'stretch', backgroundColor: theme.onGround(theme.accentAt(4).fill) }} />
      <span style={{ flex: 1, display: 'flex', flexDirection: 'column', gap: 2 }}>
        <span style={{ fontSize: typography.size.label, fontWeight: typography.weight.medium }}>{t('compose.title')}</span>
        {phraseTotal !== null && (
          // Kept as written: the two spaces before the total are the row's spacing.
          <span data-testid="phrase-count" style={{ fontSize: typography.size.micro, letterSpacing: 1, whiteSpace: 'pre' }}>
            {`${t('list.segmentPhrases').toLocaleUpperCase(i18n.language)}  ${phraseTotal.toLocaleString(i18n.language)}`}
          </span>
        )}
      </span>
      <span aria-hidden>›</span>
    </button>
  );
}
