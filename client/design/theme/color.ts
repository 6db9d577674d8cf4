const HEX6 = /^[0-9a-fA-F]{6}$/;

type Rgb = readonly [number, number, number];

function mapRgb(rgb: Rgb, f: (channel: number, index: number) => number): Rgb {
  return [f(rgb[0], 0), f(rgb[1], 1), f(rgb[2], 2)];
}

/** Channels of a "#RRGGBB" text (trimmed), or null for any other colour text. */
export function parseHexColor(color: string): Rgb | null {
  const trimmed = color.trim();
  if (!trimmed.startsWith('#')) return null;
  const digits = trimmed.slice(1);
  if (!HEX6.test(digits)) return null;
  const channel = (i: number) => parseInt(digits.slice(i, i + 2), 16);
  return [channel(0), channel(2), channel(4)];
}

function hexByte(value: number): string {
  return Math.min(255, Math.max(0, value)).toString(16).padStart(2, '0');
}

/** Half-up rounding, independent of the sign quirks of Math.round on .5 negatives. */
export function roundHalfUp(value: number): number {
  return Math.floor(value + 0.5);
}

export function toHexColor(rgb: Rgb): string {
  return `#${rgb.map(hexByte).join('')}`;
}

/** Perceived lightness on raw channels (not the WCAG measure); 0 for anything but six hex digits. */
export function luminanceOf(color: string): number {
  const trimmed = color.trim();
  const digits = trimmed.startsWith('#') ? trimmed.slice(1) : trimmed;
  if (!HEX6.test(digits)) return 0;
  const r = parseInt(digits.slice(0, 2), 16);
  const g = parseInt(digits.slice(2, 4), 16);
  const b = parseInt(digits.slice(4, 6), 16);
  return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
}

/** "#RRGGBB" + alpha byte; other colour texts pass through unchanged. */
export function withAlpha(color: string, alpha: number): string {
  const trimmed = color.trim();
  if (!parseHexColor(trimmed)) return color;
  const clamped = Math.min(1, Math.max(0, alpha));
  return `${trimmed}${hexByte(roundHalfUp(255 * clamped))}`;
}

export function shade(color: string, factor: number): string {
  const rgb = parseHexColor(color);
  if (!rgb) return color;
  return toHexColor(mapRgb(rgb, (c) => roundHalfUp(c * factor)));
}

function linearise(channel: number): number {
  const c = channel / 255;
  return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

/** WCAG relative luminance; 0 for a colour that is not six hex digits. */
export function relativeLuminance(color: string): number {
  const rgb = parseHexColor(color);
  if (!rgb) return 0;
  const [r, g, b] = mapRgb(rgb, linearise);
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

export function contrastRatio(l1: number, l2: number): number {
  return (Math.max(l1, l2) + 0.05) / (Math.min(l1, l2) + 0.05);
}

/** Each channel moved toward the target by t, rounded half up. */
export function mixToward(color: Rgb, target: Rgb, t: number): string {
  return toHexColor(mapRgb(color, (c, i) => roundHalfUp(c + ((target[i] ?? c) - c) * t)));
}
