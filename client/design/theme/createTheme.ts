import type { CSSProperties } from 'react';
import {
  contrastRatio,
  luminanceOf,
  mixToward,
  parseHexColor,
  relativeLuminance,
  shade,
} from './color';
import { resolvePalette, type Accent, type ColorScheme, type PaletteKey, type SchemeColors } from './palettes';
import { hardShadow, hardTextShadow } from './shadows';
import { APP_FONT_FAMILY, PLATE_LIFT, PLATE_SHADOW_OPACITY } from './tokens';

export interface Plate {
  fill: string;
  ink: string;
  shadow: string;
}

export interface CardTone {
  surface: CSSProperties;
  ink: string;
}

export interface Theme {
  palette: PaletteKey;
  fonts: { base: string };
  scheme: ColorScheme;
  colors: SchemeColors;
  accents: readonly Accent[];
  plate: Plate;
  accentAt: (index: number) => Accent;
  cardSurface: (lift?: number, pressed?: boolean) => CSSProperties;
  cardShadow: (color: string, offset?: number, opacity?: number) => CSSProperties;
  plateShadow: (color: string) => CSSProperties;
  cardTone: (fill: string, ink?: string) => CardTone;
  shade: (color: string, factor: number) => string;
  inkOn: (color: string) => string;
  onGround: (color: string) => string;
  emboss: (color?: string, offset?: number) => CSSProperties;
  engrave: (color?: string, offset?: number) => CSSProperties;
}

const MIN_GROUND_CONTRAST = 3;
const GROUND_MIX_STEPS = [0.15, 0.3, 0.45, 0.6, 0.75, 0.9];
const INK_ON_LIGHTNESS_THRESHOLD = 0.55;

export function createTheme(paletteKey: string, scheme: ColorScheme): Theme {
  const palette = resolvePalette(paletteKey);
  const colors = scheme === 'light' ? palette.light : palette.dark;
  const isDark = scheme !== 'light';

  const inkFirst = luminanceOf(colors.ink) >= luminanceOf(colors.inkInverse);
  const lightInk = inkFirst ? colors.ink : colors.inkInverse;
  const darkInk = inkFirst ? colors.inkInverse : colors.ink;
  const groundLuminance = relativeLuminance(colors.background);
  const groundCache = new Map<string, string>();

  const inkOn = (color: string) => (luminanceOf(color) > INK_ON_LIGHTNESS_THRESHOLD ? darkInk : lightInk);

  const readsOnGround = (color: string) =>
    contrastRatio(relativeLuminance(color), groundLuminance) >= MIN_GROUND_CONTRAST;

  const correctForGround = (color: string): string => {
    const rgb = parseHexColor(color);
    const inkRgb = parseHexColor(colors.ink);
    if (!rgb || readsOnGround(color)) return color;
    if (!inkRgb) return colors.ink;
    for (const t of GROUND_MIX_STEPS) {
      const mixed = mixToward(rgb, inkRgb, t);
      if (readsOnGround(mixed)) return mixed;
    }
    return colors.ink;
  };

  const onGround = (color: string) => {
    const cached = groundCache.get(color);
    if (cached !== undefined) return cached;
    const corrected = correctForGround(color);
    groundCache.set(color, corrected);
    return corrected;
  };

  const cardShadow = (color: string, offset = 4, opacity = 0.5) => hardShadow(color, opacity, offset);

  const cardSurface = (lift = 5, pressed = false): CSSProperties => {
    const base: CSSProperties = {
      backgroundColor: colors.background,
      borderWidth: 0.2,
      borderStyle: 'solid',
      borderColor: colors.inkFaint,
    };
    if (pressed) return { ...base, transform: `translateY(${lift}px)` };
    if (lift > 0) return { ...base, ...hardShadow(colors.shadow, 0.9, lift) };
    return base;
  };

  const cardTone = (fill: string, ink?: string): CardTone => {
    if (isDark) return { surface: { backgroundColor: fill }, ink: ink ?? inkOn(fill) };
    const isGround = fill.trim().toLowerCase() === colors.background.trim().toLowerCase();
    const text = isGround ? colors.ink : onGround(fill);
    return {
      surface: {
        backgroundColor: colors.background,
        borderWidth: 1,
        borderStyle: 'solid',
        borderColor: text === colors.ink ? colors.inkFaint : text,
      },
      ink: text,
    };
  };

  const accents = colors.accents;
  const accentAt = (index: number): Accent => {
    const n = accents.length;
    const wrapped = ((Math.trunc(index) % n) + n) % n;
    return accents[wrapped] as Accent;
  };

  return {
    palette: palette.key,
    fonts: { base: APP_FONT_FAMILY },
    scheme: isDark ? 'dark' : 'light',
    colors,
    accents,
    plate: isDark
      ? { fill: colors.ink, ink: colors.background, shadow: colors.ink }
      : { fill: colors.background, ink: colors.ink, shadow: colors.shadow },
    accentAt,
    cardSurface,
    cardShadow,
    plateShadow: (color) => hardShadow(color, PLATE_SHADOW_OPACITY, PLATE_LIFT),
    cardTone,
    shade,
    inkOn,
    onGround,
    emboss: (color, offset = 1) => hardTextShadow(color ?? (isDark ? colors.inkMuted : colors.inkFaint), offset),
    engrave: (color, offset) =>
      isDark
        ? hardTextShadow(color ?? colors.shadow, offset ?? -1)
        : hardTextShadow(color ?? colors.backgroundRaised, offset ?? 1),
  };
}
