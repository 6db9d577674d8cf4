export const radii = { chip: 12, card: 20, pill: 999 } as const;

export const spacing = { xs: 4, sm: 8, md: 12, lg: 16, xl: 20, xxl: 24 } as const;

export const typography = {
  family: { display: "'Courier New', monospace", body: 'Inter, sans-serif' },
  size: { micro: 10, caption: 12, label: 14, body: 16, title: 20, heading: 26, display: 33 },
  // "medium" is deliberately 600: 500 is too light to survive the engraving filters.
  weight: { regular: '400', medium: '600', bold: '700', black: '900' },
  tracking: { tight: 0, normal: 0.5, wide: 1, wider: 1.5, widest: 3 },
} as const;

export const APP_FONT_FAMILY = 'Courier New';

/** Text relief is always a hard edge: the shadow is never blurred. */
export const HARD_TEXT_SHADOW_RADIUS_PX = 0;
export const PLATE_LIFT = 5;
export const PLATE_SHADOW_OPACITY = 0.5;
