import { withAlpha } from '@/design';

export type GlassLevel = 'solid' | 'frosted' | 'clear' | 'vibrant';

export interface GlassLevelRecord {
  head: number;
  body: readonly [number, number, number, number];
  scrim: number;
  blur: number;
  saturate: number;
}

/** Where along a surface's height the four body opacities apply. */
export const GLASS_BODY_STOPS = [0, 0.4, 0.62, 1] as const;

export const SHEET_GLASS: Readonly<Record<GlassLevel, GlassLevelRecord>> = {
  solid: { head: 1, body: [1, 1, 1, 1], scrim: 0.5, blur: 0, saturate: 1 },
  frosted: { head: 0.58, body: [0.58, 0.7, 0.92, 1], scrim: 0.35, blur: 0, saturate: 1 },
  clear: { head: 0.3, body: [0.3, 0.44, 0.7, 0.9], scrim: 0.16, blur: 0, saturate: 1 },
  vibrant: { head: 0.4, body: [0.4, 0.52, 0.78, 0.94], scrim: 0.2, blur: 14, saturate: 1.3 },
};

export const PANEL_GLASS: Readonly<Record<GlassLevel, GlassLevelRecord>> = {
  solid: { head: 1, body: [1, 1, 1, 1], scrim: 0, blur: 0, saturate: 1 },
  frosted: { head: 0.75, body: [0.75, 0.82, 0.97, 1], scrim: 0, blur: 0, saturate: 1 },
  clear: { head: 0.42, body: [0.42, 0.55, 0.8, 0.94], scrim: 0, blur: 0, saturate: 1 },
  vibrant: { head: 0.42, body: [0.42, 0.55, 0.82, 1], scrim: 0, blur: 14, saturate: 1.3 },
};

/** A glass level's opacity on a "#RRGGBB" colour; any other colour text is returned unchanged. */
export function withGlassAlpha(color: string, alpha: number): string {
  return withAlpha(color, alpha);
}
