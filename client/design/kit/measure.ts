/** Text measuring for engraved pictures, which need their size before they are drawn. */

export const DEFAULT_PROPORTIONAL_FAMILY = 'Inter, sans-serif';
const MONO_ADVANCE = 0.68;
const WIDE_ADVANCE = 1;
const PROPORTIONAL_ESTIMATE = 0.55;
const DEFAULT_DROP_CAP_CORRECTION = 0.03;

const WIDE_RANGES: ReadonlyArray<readonly [number, number]> = [
  [0x3000, 0x303f],
  [0x3040, 0x309f],
  [0x30a0, 0x30ff],
  [0x3400, 0x4dbf],
  [0x4e00, 0x9fff],
  [0xf900, 0xfaff],
  [0xff00, 0xff60],
  [0xffe0, 0xffe6],
];

const DROP_CAP_CORRECTIONS: Readonly<Record<string, number>> = {
  A: -0.016, B: 0.035, C: 0.035, D: 0.03, E: 0.035, F: 0.04, G: 0.025, H: 0.025, I: 0.06, J: 0.045,
  K: 0.02, L: 0.018, M: -0.026, N: 0.02, O: 0.025, P: 0.04, Q: 0.025, R: 0.02, S: 0.045, T: 0.035,
  U: 0.025, V: 0.015, W: 0.01, X: 0.015, Y: 0.025, Z: 0.045,
  Ç: 0.035, Ğ: 0.025, İ: 0.06, Ö: 0.025, Ş: 0.045, Ü: 0.025,
  А: -0.016, Б: 0.035, В: 0.035, Г: 0.04, Д: -0.01, Е: 0.035, Ж: -0.026, З: 0.045, И: 0.025, Й: 0.025,
  К: 0.02, Л: 0, М: -0.026, Н: 0.025, О: 0.025, П: 0.02, Р: 0.04, С: 0.035, Т: 0.035, У: 0.025,
  Ф: 0.015, Х: 0.015, Ц: 0.025, Ч: 0.025, Ш: 0.015, Щ: 0.01, Ъ: 0.035, Ы: 0.015, Ь: 0.035, Э: 0.035,
  Ю: 0.015, Я: 0.02,
};

const ACCENT_RISES: Readonly<Record<string, number>> = {
  ...Object.fromEntries([...'ÄËÏÖÜŸ'].map((c) => [c, 0.15])),
  ...Object.fromEntries([...'ÁÀÂÉÈÊÍÌÎÓÒÔÚÙÛÝ'].map((c) => [c, 0.16])),
  ...Object.fromEntries([...'ÃÑÕ'].map((c) => [c, 0.14])),
  Å: 0.18,
  İ: 0.12,
  Ğ: 0.13,
  Й: 0.13,
  Ё: 0.15,
};

export function codePoints(text: string): string[] {
  return Array.from(text);
}

export function isMonospaceFamily(family: string): boolean {
  const lower = family.toLowerCase();
  return lower.includes('courier new') || lower.includes('monospace');
}

export function isWideCharacter(char: string): boolean {
  const code = char.codePointAt(0) ?? 0;
  return WIDE_RANGES.some(([from, to]) => code >= from && code <= to);
}

function advanceFactor(char: string): number {
  return isWideCharacter(char) ? WIDE_ADVANCE : MONO_ADVANCE;
}

export function splitDropCapText(text: string, locale?: string): { cap: string; rest: string } {
  const [first, ...rest] = codePoints(text);
  if (first === undefined) return { cap: '', rest: '' };
  return { cap: first.toLocaleUpperCase(locale), rest: rest.join('') };
}

export function measureEngravedMonospaceWidth(text: string, fontSize: number, letterSpacing = 0): number {
  const chars = codePoints(text);
  const advances = chars.reduce((sum, c) => sum + advanceFactor(c) * fontSize, 0);
  return chars.length > 1 ? advances + (chars.length - 1) * letterSpacing : advances;
}

export function measureEngravedDropCapPull(cap: string, fontSize: number, gap = 2.5): number {
  if (isWideCharacter(cap)) return WIDE_ADVANCE * fontSize - 0.96 * fontSize - gap;
  const correction = DROP_CAP_CORRECTIONS[cap.toUpperCase()] ?? DEFAULT_DROP_CAP_CORRECTION;
  return fontSize * MONO_ADVANCE - fontSize * (0.6 - correction) - gap;
}

function capHeightFactor(family: string): number {
  return isMonospaceFamily(family) ? 0.57 : 0.72;
}

export function measureEngravedCapHeight(fontSize: number, family = DEFAULT_PROPORTIONAL_FAMILY): number {
  return fontSize * capHeightFactor(family);
}

function accentRise(cap: string): number {
  return ACCENT_RISES[cap.toUpperCase()] ?? 0;
}

export function measureEngravedCapAccentRise(cap: string, fontSize: number): number {
  return accentRise(cap) * fontSize;
}

export function fitEngravedDropCapFontSize(cap: string, fontSize: number, family = DEFAULT_PROPORTIONAL_FAMILY): number {
  const h = capHeightFactor(family);
  if (isWideCharacter(cap)) return fontSize * Math.min(h / 0.88, MONO_ADVANCE);
  const rise = accentRise(cap);
  return rise === 0 ? fontSize : (fontSize * h) / (h + rise);
}

export function measureEngravedInkCenterOffsetX(text: string, fontSize: number, family = DEFAULT_PROPORTIONAL_FAMILY): number {
  if (!isMonospaceFamily(family)) return 0;
  const narrow = codePoints(text).filter((c) => !isWideCharacter(c)).length;
  return (narrow * fontSize * (MONO_ADVANCE - 0.6)) / 2;
}

export function measureEngravedMaxFontSize(
  text: string,
  width: number,
  family = DEFAULT_PROPORTIONAL_FAMILY,
  letterSpacing = 0,
): number {
  const chars = codePoints(text);
  const n = Math.max(chars.length, 1);
  let factor: number;
  if (isMonospaceFamily(family)) {
    const sum = chars.reduce((acc, c) => acc + advanceFactor(c), 0);
    factor = sum === 0 ? MONO_ADVANCE : sum;
  } else {
    factor = 0.72 * n;
  }
  return Math.max(width - (n - 1) * letterSpacing, 1) / factor;
}

export function measureEngravedBoxHeight(fontSize: number): number {
  return Math.max(Math.ceil(1.25 * fontSize), 1);
}

export function measureEngravedBaselineY(fontSize: number): number {
  return Math.floor(0.82 * measureEngravedBoxHeight(fontSize) + 0.5);
}

/** Width of a proportional text by estimate, for when nothing can measure it. */
export function estimateProportionalWidth(text: string, fontSize: number): number {
  return codePoints(text).length * PROPORTIONAL_ESTIMATE * fontSize;
}

export interface TextMeasurement {
  advance: number;
  left: number;
  right: number;
}

/** Measures a text in a CSS font; null when it cannot. Injected so the arithmetic can be tested. */
export type TextMeasurer = (text: string, font: string) => TextMeasurement | null;

let sharedContext: CanvasRenderingContext2D | null | undefined;

/** One 2D context for the whole page, created on first use. */
export const canvasTextMeasurer: TextMeasurer = (text, font) => {
  if (sharedContext === undefined) {
    if (typeof document === 'undefined') return null;
    try {
      sharedContext = document.createElement('canvas').getContext('2d');
    } catch {
      sharedContext = null;
    }
  }
  if (!sharedContext) return null;
  sharedContext.font = font;
  const metrics = sharedContext.measureText(text);
  return {
    advance: metrics.width,
    left: metrics.actualBoundingBoxLeft ?? 0,
    right: metrics.actualBoundingBoxRight ?? 0,
  };
};

let activeMeasurer: TextMeasurer = canvasTextMeasurer;

export function setTextMeasurer(measurer: TextMeasurer | null): void {
  activeMeasurer = measurer ?? canvasTextMeasurer;
}

/**
 * The natural width of a text as engraved pictures draw it: arithmetic for monospace
 * families, a measurement for proportional ones (undefined when nothing can measure).
 */
export function measureNaturalWidth(
  text: string,
  fontSize: number,
  family: string,
  letterSpacing = 0,
  fontWeight = '700',
): number | undefined {
  if (isMonospaceFamily(family)) return measureEngravedMonospaceWidth(text, fontSize, letterSpacing);
  const measured = activeMeasurer(text, `${fontWeight} ${fontSize}px ${family}`);
  if (!measured) return undefined;
  return Math.max(measured.advance, measured.left + measured.right) + codePoints(text).length * letterSpacing;
}

export interface FittedLine {
  fontSize: number;
  letterSpacing: number;
}

/**
 * A one-line text made to fit a width: its tracking narrows first (down to none), then its
 * size shrinks to the half pixel; as asked when it fits or nothing can measure it.
 */
export function fitLineToWidth(
  text: string,
  width: number,
  fontSize: number,
  family: string,
  letterSpacing = 0,
  fontWeight = '700',
): FittedLine {
  const natural = measureNaturalWidth(text, fontSize, family, letterSpacing, fontWeight);
  if (natural === undefined || natural <= width || width <= 0) return { fontSize, letterSpacing };
  const n = codePoints(text).length;
  const untracked = natural - n * letterSpacing;
  if (untracked <= width) return { fontSize, letterSpacing: Math.floor(((width - untracked) / n) * 10) / 10 };
  return { fontSize: Math.floor(((fontSize * width) / untracked) * 2) / 2, letterSpacing: 0 };
}

export interface FitResult {
  displayText: string;
  viewBoxWidth: number;
  svgWidth: number;
}

export interface FitInput {
  text: string;
  fontSize: number;
  family: string;
  availableWidth?: number;
  naturalWidth?: number;
  minScale: number;
  letterSpacing?: number;
}

/** Squeeze down to the minimum scale, then cut with an ellipsis. */
export function fitEngravedText(input: FitInput): FitResult {
  const { text, fontSize, family, availableWidth: W, naturalWidth: N, minScale, letterSpacing = 0 } = input;
  const atLeast1 = (v: number) => Math.max(v, 1);
  if (W === undefined || N === undefined) {
    const width = atLeast1(
      isMonospaceFamily(family)
        ? measureEngravedMonospaceWidth(text, fontSize, letterSpacing)
        : estimateProportionalWidth(text, fontSize),
    );
    return { displayText: text, viewBoxWidth: width, svgWidth: width };
  }
  if (N <= W) return { displayText: text, viewBoxWidth: atLeast1(N), svgWidth: atLeast1(N) };
  if (W / N >= minScale) return { displayText: text, viewBoxWidth: atLeast1(N), svgWidth: atLeast1(W) };
  const chars = codePoints(text);
  const perChar = chars.length === 0 ? MONO_ADVANCE * fontSize : N / chars.length;
  const keep = Math.max(0, Math.floor(W / minScale / perChar) - 1);
  return {
    displayText: `${chars.slice(0, keep).join('')}…`,
    viewBoxWidth: atLeast1(perChar * (keep + 1)),
    svgWidth: atLeast1(W),
  };
}
