import type { CSSProperties, ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { BrandWordmark, TABLET_PAGE_TOP_PADDING, useTheme } from '@/design';
import { HangmanWordmark } from './HangmanWordmark';
import { RollingWord } from './RollingWord';
import { SPECIMEN_SLOTS, specimensForLocale } from './specimens';

export interface BrandHeroProps {
  compact?: boolean;
  socialSlot?: ReactNode;
}

interface HeroSizes {
  wordmark: number;
  lines: ReadonlyArray<{ fontSize: number; lineHeight: number }>;
  tailMaxWidth: number;
}

const COMPACT: HeroSizes = {
  wordmark: 44,
  lines: [
    { fontSize: 15, lineHeight: 22 },
    { fontSize: 20, lineHeight: 30 },
    { fontSize: 13, lineHeight: 20 },
  ],
  tailMaxWidth: 320,
};

const FULL: HeroSizes = {
  wordmark: 76,
  lines: [
    { fontSize: 21, lineHeight: 31 },
    { fontSize: 31, lineHeight: 44 },
    { fontSize: 16, lineHeight: 25 },
  ],
  tailMaxWidth: 500,
};

function line(sizes: HeroSizes, index: number) {
  const size = sizes.lines[index] ?? { fontSize: 14, lineHeight: 20 };
  return { fontSize: size.fontSize, lineHeight: `${size.lineHeight}px` };
}

function Introduction({ sizes, align }: { sizes: HeroSizes; align: 'center' | 'left' }) {
  const theme = useTheme();
  const { t } = useTranslation('auth');
  const prefix = t('brand.introPrefix');
  const lineTwo = sizes.lines[1] ?? { fontSize: 20, lineHeight: 30 };
  const rollingColors = [1, 7, 0].map((slot) => theme.onGround(theme.accentAt(slot).fill));
  const base: CSSProperties = { margin: 0, textAlign: align, fontFamily: theme.fonts.base };
  return (
    <div style={{ display: 'flex', flexDirection: 'column', gap: 10, alignItems: align === 'center' ? 'center' : 'flex-start' }}>
      <p style={{ ...base, ...line(sizes, 0), fontStyle: 'italic', color: theme.colors.inkMuted }}>
        {t('brand.introLead')}
        <br />
        {t('brand.introLead2')}
        <span style={{ textDecoration: 'line-through', textDecorationColor: theme.colors.danger }}>{t('brand.introGone')}</span>
      </p>
      <p style={{ ...base, ...line(sizes, 1), fontWeight: 800, color: theme.colors.ink, ...theme.emboss() }}>
        {prefix ? <span>{prefix}</span> : null}
        <RollingWord
          words={[t('brand.rolling1'), t('brand.rolling2'), t('brand.rolling3')]}
          colors={rollingColors}
          style={{ fontSize: lineTwo.fontSize, lineHeight: lineTwo.lineHeight, fontWeight: 800 }}
        />
        <span>{t('brand.introSuffix')}</span>
      </p>
      <p style={{ ...base, ...line(sizes, 2), fontStyle: 'italic', color: theme.colors.inkMuted, maxWidth: sizes.tailMaxWidth }}>
        {t('brand.introTail')} <strong style={{ color: theme.colors.ink, fontStyle: 'normal' }}>{t('brand.introTailEnd')}</strong>
      </p>
    </div>
  );
}

function SpecimenCards() {
  const theme = useTheme();
  const { i18n } = useTranslation();
  const specimens = specimensForLocale(i18n.language ?? 'en').slice(0, SPECIMEN_SLOTS.length);
  return (
    <div data-testid="specimens" style={{ position: 'relative', flex: 1, minHeight: 260 }}>
      {specimens.map((specimen, i) => {
        const slot = SPECIMEN_SLOTS[i] ?? SPECIMEN_SLOTS[0];
        const accent = theme.accentAt(i);
        return (
          <div
            key={specimen.word}
            data-testid="specimen"
            style={{
              position: 'absolute',
              left: slot.left,
              bottom: slot.bottom,
              width: 232,
              transform: `rotate(${slot.rotate}deg)`,
              borderRadius: 16,
              padding: '14px 18px',
              background: accent.fill,
              color: accent.ink,
              fontFamily: theme.fonts.base,
              ...theme.cardShadow(theme.shade(accent.fill, 0.6)),
            }}
          >
            <div style={{ fontSize: 20, fontWeight: 700 }}>{specimen.word}</div>
            <div style={{ fontSize: 9, letterSpacing: 1.6, opacity: 0.55, marginTop: 4 }}>{specimen.meta}</div>
          </div>
        );
      })}
    </div>
  );
}

/** The brand's promise beside (or above) the sign-in card. */
export function BrandHero({ compact = false, socialSlot }: BrandHeroProps) {
  if (compact) {
    return (
      <div data-testid="brand-hero" data-compact="true" style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 16 }}>
        <BrandWordmark fontSize={COMPACT.wordmark} />
        <Introduction sizes={COMPACT} align="center" />
      </div>
    );
  }
  return (
    <div
      data-testid="brand-hero"
      data-compact="false"
      style={{
        flex: 1.1,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'flex-start',
        gap: 16,
        padding: `${TABLET_PAGE_TOP_PADDING + 24}px 48px 40px`,
        minWidth: 0,
      }}
    >
      <BrandWordmark fontSize={FULL.wordmark} />
      <Introduction sizes={FULL} align="left" />
      {socialSlot ? <div style={{ marginTop: 20 }}>{socialSlot}</div> : null}
      <div style={{ display: 'flex', flexDirection: 'row', gap: 28, marginTop: 24, flex: 1, alignSelf: 'stretch' }}>
        <div style={{ width: 210, display: 'flex', alignItems: 'flex-end' }}>
          <HangmanWordmark />
        </div>
        <SpecimenCards />
      </div>
    </div>
  );
}
