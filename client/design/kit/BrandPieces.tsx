import { useMemo, type CSSProperties } from 'react';
import { BrandMarkGeometry, isBrandMarkKey, resolveBrandMark, type BrandMarkColors } from '../brand/brandMarks';
import { buildBrandMarkTree, PRODUCT_WORD } from '../brand/buildBrandMarkSvg';
import { renderSvgNode } from '../svg/renderSvgNode';
import { useTheme } from '../theme/ThemeProvider';
import { useInstanceKey } from './useInstanceKey';

export const WORDMARK_LIP_RATIO = BrandMarkGeometry.LIP_OFFSET / 58;
export const WORDMARK_LIP_DEPTH = 1.5;
export const WORDMARK_LIP_OPACITY = { light: 0.87, dark: 0.5 } as const;

type BrandVariant = string | BrandMarkColors;

function colorsOf(variant: BrandVariant | undefined): BrandMarkColors {
  if (variant !== undefined && typeof variant !== 'string') return variant;
  return resolveBrandMark(variant !== undefined && isBrandMarkKey(variant) ? variant : undefined);
}

export interface BrandMarkProps {
  size: number;
  variant?: BrandVariant;
  cornerRadius?: number;
  style?: CSSProperties;
}

export function BrandMark({ size, variant, cornerRadius, style }: BrandMarkProps) {
  const theme = useTheme();
  const idSuffix = `-${useInstanceKey()}`;
  const colors = colorsOf(variant);
  const picture = useMemo(
    () =>
      buildBrandMarkTree({
        variant: colors,
        size,
        fontFamily: theme.fonts.base,
        cornerRadius: cornerRadius ?? size * BrandMarkGeometry.TILE_RADIUS_RATIO,
        idSuffix,
      }),
    [colors, size, theme.fonts.base, cornerRadius, idSuffix],
  );
  return (
    <span role="img" aria-label={PRODUCT_WORD} style={{ display: 'inline-block', width: size, height: size, ...style }}>
      {renderSvgNode(picture)}
    </span>
  );
}

export interface BrandGlyphProps {
  size: number;
  variant?: BrandVariant;
  glyphColor?: string;
  style?: CSSProperties;
}

export function BrandGlyph({ size, variant, glyphColor, style }: BrandGlyphProps) {
  const theme = useTheme();
  const idSuffix = `-${useInstanceKey()}`;
  const base = colorsOf(variant);
  const colors = useMemo<BrandMarkColors>(
    () =>
      glyphColor
        ? { ...base, die: glyphColor, ...(base.dieRight !== undefined ? { dieRight: glyphColor } : {}) }
        : base,
    [base, glyphColor],
  );
  const picture = useMemo(
    () =>
      buildBrandMarkTree({ variant: colors, size, fontFamily: theme.fonts.base, withGround: false, withDisc: false, idSuffix }),
    [colors, size, theme.fonts.base, idSuffix],
  );
  return (
    <span aria-hidden style={{ display: 'inline-block', width: size, height: size, ...style }}>
      {renderSvgNode(picture)}
    </span>
  );
}

export interface BrandWordmarkProps {
  fontSize: number;
  color?: string;
  style?: CSSProperties;
}

function WordmarkLetters({ fontSize }: { fontSize: number }) {
  return (
    <>
      {Array.from(PRODUCT_WORD).map((letter, i) => (
        <span key={i} style={{ fontSize: i === 1 ? fontSize * 0.6 : fontSize }}>
          {letter}
        </span>
      ))}
    </>
  );
}

/** The word stamped with a thick lower edge: a lip copy underneath, the word on top. */
export function BrandWordmark({ fontSize, color, style }: BrandWordmarkProps) {
  const theme = useTheme();
  const ink = color ?? theme.colors.ink;
  const text: CSSProperties = {
    fontFamily: theme.fonts.base,
    fontWeight: 900,
    letterSpacing: -0.026 * fontSize,
    color: ink,
    lineHeight: 1,
    whiteSpace: 'nowrap',
  };
  return (
    <span role="img" aria-label={PRODUCT_WORD} style={{ position: 'relative', display: 'inline-block', ...style }}>
      <span
        aria-hidden
        style={{
          ...text,
          position: 'absolute',
          left: 0,
          top: fontSize * WORDMARK_LIP_RATIO * WORDMARK_LIP_DEPTH,
          opacity: WORDMARK_LIP_OPACITY[theme.scheme],
        }}
      >
        <WordmarkLetters fontSize={fontSize} />
      </span>
      <span aria-hidden style={{ ...text, position: 'relative' }}>
        <WordmarkLetters fontSize={fontSize} />
      </span>
    </span>
  );
}
