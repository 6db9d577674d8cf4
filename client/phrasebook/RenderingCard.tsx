import { useTranslation } from 'react-i18next';
import type { PhraseRendering } from '@/api/phrasebook';
import { typography, useTheme } from '@/design';
import { literalnessLabel, registerLabel } from './labels';

export interface RenderingCardProps {
  rendering: PhraseRendering;
  isSelected?: boolean;
  leadLabel?: string;
  onStudy?: () => void;
  studyLabel?: string;
}

function Pill({ label, color }: { label: string; color: string }) {
  const theme = useTheme();
  return (
    <span
      style={{
        padding: '2px 9px',
        borderRadius: 999,
        border: `1px solid ${color === theme.colors.inkMuted ? theme.colors.inkFaint : color}`,
        color,
        fontSize: typography.size.micro + 1,
        fontWeight: 700,
        letterSpacing: 0.5,
        whiteSpace: 'nowrap',
      }}
    >
      {label}
    </span>
  );
}

/** One way to say it; the card itself does not respond to presses. */
export function RenderingCard({ rendering, isSelected = false, leadLabel, onStudy, studyLabel }: RenderingCardProps) {
  const { t, i18n } = useTranslation('phrasebook');
  const theme = useTheme();
  const positive = theme.onGround(theme.colors.positive);
  return (
    <article
      data-testid="rendering-card"
      data-selected={isSelected ? 'true' : 'false'}
      style={{
        ...theme.cardSurface(4, isSelected),
        boxSizing: 'border-box',
        height: '100%',
        borderRadius: 16,
        padding: 14,
        display: 'flex',
        flexDirection: 'column',
        gap: 8,
        color: theme.colors.ink,
        fontFamily: theme.fonts.base,
      }}
    >
      <p style={{ margin: 0, fontSize: typography.size.body, fontWeight: 700, lineHeight: 1.35, overflowWrap: 'anywhere' }}>
        {rendering.text}
      </p>
      {rendering.backTranslation ? (
        <p style={{ margin: 0, fontSize: typography.size.caption, color: theme.colors.inkMuted, fontStyle: 'italic' }}>
          {t('compose.backTranslation', { text: rendering.backTranslation })}
        </p>
      ) : null}
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 6 }}>
        <Pill label={registerLabel(t, rendering.register)} color={theme.colors.inkMuted} />
        <Pill label={literalnessLabel(t, rendering.literalness)} color={theme.colors.inkMuted} />
        {rendering.kind === 'frame' && rendering.frame ? <Pill label={rendering.frame} color={positive} /> : null}
      </div>
      {rendering.whenToUse ? (
        <p
          style={{
            margin: 0,
            paddingTop: 8,
            borderTop: `0.5px solid ${theme.colors.borderFaint}`,
            fontSize: typography.size.caption,
            color: theme.colors.inkMuted,
            lineHeight: 1.4,
          }}
        >
          {rendering.whenToUse}
        </p>
      ) : null}
      <div style={{ flex: 1 }} />
      {onStudy && studyLabel ? (
        <button
          type="button"
          onClick={onStudy}
          style={{
            alignSelf: 'flex-start',
            height: 32,
            padding: '0 14px',
            borderRadius: 999,
            border: 'none',
            background: theme.colors.ink,
            color: theme.colors.inkInverse,
            fontFamily: theme.fonts.base,
            fontSize: typography.size.caption,
            fontWeight: 900,
            letterSpacing: 1.5,
            cursor: 'pointer',
          }}
        >
          {studyLabel.toLocaleUpperCase(i18n.language)}
        </button>
      ) : null}
      {leadLabel && isSelected ? (
        <span style={{ color: positive, fontSize: typography.size.caption, fontWeight: 900, letterSpacing: 1.5 }}>
          {leadLabel.toLocaleUpperCase(i18n.language)}
        </span>
      ) : null}
    </article>
  );
}
