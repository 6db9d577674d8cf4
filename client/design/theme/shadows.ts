import type { CSSProperties } from 'react';
import { HARD_TEXT_SHADOW_RADIUS_PX } from './tokens';

/** A colour at a further opacity; works for hex and rgba texts alike. */
export function colorAtOpacity(color: string, opacity: number): string {
  if (opacity >= 1) return color;
  return `color-mix(in srgb, ${color} ${Math.round(Math.max(0, opacity) * 1000) / 10}%, transparent)`;
}

/** An unblurred copy of the element's outline, offset straight down. */
export function hardShadow(color: string, opacity: number, offset: number): CSSProperties {
  return { boxShadow: `0px ${offset}px 0px 0px ${colorAtOpacity(color, opacity)}` };
}

export function hardTextShadow(color: string, offset: number): CSSProperties {
  return { textShadow: `0px ${offset}px ${HARD_TEXT_SHADOW_RADIUS_PX}px ${color}` };
}
