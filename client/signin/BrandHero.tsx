import type { CSSProperties, ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { BrandWordmark, TABLET_PAGE_TOP_PADDING, useTheme } from '@/design';
import { HangmanWordmark } from './HangmanWordmark';
import { RollingWord } from './RollingWord';
import { SPECIMEN_SLOTS, specimensForLocale } from './specimens';
import { useMeasuredSize } from './useMeasuredWidth';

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
      <div style={{ ...base, ...line(sizes, 1), fontWeight: 800, color: theme.colors.ink, ...theme.emboss() }}>
        {prefix ? <span>{prefix}</span> : null}
        <RollingWord
          words={[t('brand.rolling1'), t('brand.rolling2'), t('brand.rolling3')]}
          colors={rollingColors}
          style={{ fontSize: lineTwo.fontSize, lineHeight: lineTwo.lineHeight, fontWeight: 800 }}
        />
        <span>{t('brand.introSuffix')}</span>
      </div>
      <p style={{ ...base, ...line(sizes, 2), fontStyle: 'italic', color: theme.colors.inkMuted, maxWidth: sizes.tailMaxWidth }}>
        {t('brand.introTail')} <strong style={{ color: theme.colors.ink, fontStyle: 'normal' }}>{t('brand.introTailEnd')}</strong>
      </p>
    </div>
  );
}

// The hangman's row of six 30-pixel cells with 8 between them needs 220, a little over the
// column's nominal 210: the column takes what the row needs.
const HANGMAN_COLUMN = 220;
const FOOTER_GAP = 28;
const CARD_WIDTH = 232;
// Room for the tilted cards' corners, which stick out of their upright boxes.
const TILT_ALLOWANCE = 8;
const SPECIMENS_WIDTH = Math.max(...SPECIMEN_SLOTS.map((slot) => slot.left)) + CARD_WIDTH + TILT_ALLOWANCE;
const FOOTER_WIDTH = HANGMAN_COLUMN + FOOTER_GAP + SPECIMENS_WIDTH;
const FOOTER_HEIGHT = 260;

function SpecimenCards() {
  const theme = useTheme();
  const { i18n } = useTranslation();
  const specimens = specimensForLocale(i18n.language ?? 'en').slice(0, SPECIMEN_SLOTS.length);
  return (
    <div data-testid="specimens" style={{ position: 'relative', width: SPECIMENS_WIDTH, height: FOOTER_HEIGHT }}>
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
              width: CARD_WIDTH,
              boxSizing: 'border-box',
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

/** How much the footer must shrink to fit the space left under the introduction. */
export function heroFooterScale(available: { width: number; height: number } | null): number {
  if (!available) return 1;
  return Math.max(0.1, Math.min(1, available.width / FOOTER_WIDTH, available.height / FOOTER_HEIGHT));
}

/** The hangman and the specimen cards, shrunk as a whole where the window leaves less room. */
function HeroFooter() {
  const { ref, size } = useMeasuredSize<HTMLDivElement>();
  return (
    <div ref={ref} style={{ flex: 1, minHeight: 0, alignSelf: 'stretch', marginTop: 24, display: 'flex', alignItems: 'flex-end' }}>
      <div style={{ display: 'flex', flexDirection: 'row', gap: FOOTER_GAP, alignItems: 'flex-end', zoom: heroFooterScale(size) }}>
        <div style={{ width: HANGMAN_COLUMN, display: 'flex', alignItems: 'flex-end' }}>
          <HangmanWordmark />
        </div>
        <SpecimenCards />
      </div>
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
      <HeroFooter />
    </div>
  );
}
