export const BrandMarkKey = {
  Ink: 'ink',
  Paper: 'paper',
  Crimson: 'crimson',
  Indigo: 'indigo',
  Sage: 'sage',
  SplitCrimsonIndigo: 'split-crimson-indigo',
  SplitIndigoSage: 'split-indigo-sage',
  SplitSageAmber: 'split-sage-amber',
  SplitAmberPaper: 'split-amber-paper',
  SplitInkCrimson: 'split-ink-crimson',
} as const;

export type BrandMarkKey = (typeof BrandMarkKey)[keyof typeof BrandMarkKey];

export interface BrandMarkColors {
  ground: string;
  paper: string;
  die: string;
  dieRight?: string;
  discLip: string;
  accent: string;
}

export const BRAND_MARK_KEYS: readonly BrandMarkKey[] = [
  'ink',
  'sage',
  'paper',
  'crimson',
  'indigo',
  'split-crimson-indigo',
  'split-indigo-sage',
  'split-sage-amber',
  'split-amber-paper',
  'split-ink-crimson',
];

export const DEFAULT_BRAND_MARK: BrandMarkKey = 'ink';

export const BRAND_MARKS: Readonly<Record<BrandMarkKey, BrandMarkColors>> = {
  ink: { ground: '#1A1A1A', paper: '#EEE8CE', die: '#1A1A1A', discLip: 'rgba(238, 232, 206, 0.15)', accent: '#D6A251' },
  paper: { ground: '#FFFFFF', paper: '#1A1A1A', die: '#FFFFFF', discLip: 'rgba(255, 255, 255, 0.75)', accent: '#D6A251' },
  crimson: { ground: '#923430', paper: '#EEE8CE', die: '#923430', discLip: 'rgba(238, 232, 206, 0.22)', accent: '#D6A251' },
  indigo: { ground: '#3C4360', paper: '#EEE8CE', die: '#3C4360', discLip: 'rgba(238, 232, 206, 0.20)', accent: '#D6A251' },
  sage: { ground: '#A4B7B4', paper: '#EEE8CE', die: '#1A1A1A', discLip: 'rgba(255, 255, 255, 0.55)', accent: '#D6A251' },
  'split-crimson-indigo': {
    ground: '#EEE8CE',
    paper: '#1A1A1A',
    die: '#923430',
    dieRight: '#3C4360',
    discLip: 'rgba(26, 26, 26, 0.18)',
    accent: '#D6A251',
  },
  'split-indigo-sage': {
    ground: '#EEE8CE',
    paper: '#1A1A1A',
    die: '#3C4360',
    dieRight: '#58615F',
    discLip: 'rgba(26, 26, 26, 0.18)',
    accent: '#923430',
  },
  'split-sage-amber': {
    ground: '#1A1A1A',
    paper: '#EEE8CE',
    die: '#A4B7B4',
    dieRight: '#D6A251',
    discLip: 'rgba(238, 232, 206, 0.15)',
    accent: '#923430',
  },
  'split-amber-paper': {
    ground: '#1A1A1A',
    paper: '#EEE8CE',
    die: '#D6A251',
    dieRight: '#EEE8CE',
    discLip: 'rgba(238, 232, 206, 0.15)',
    accent: '#923430',
  },
  'split-ink-crimson': {
    ground: '#EEE8CE',
    paper: '#1A1A1A',
    die: '#1A1A1A',
    dieRight: '#923430',
    discLip: 'rgba(26, 26, 26, 0.18)',
    accent: '#58615F',
  },
};

export const BrandMarkGeometry = {
  VIEWBOX: 100,
  GLYPH_FONT_SIZE: 46,
  GLYPH_CENTER_X: 50,
  GLYPH_CENTER_Y: 43.5,
  DISC_CENTER_X: 50,
  DISC_CENTER_Y: 50,
  DISC_RADIUS: 35,
  DISC_LIP_OFFSET: 2.6,
  NOTCH_X: 37,
  NOTCH_Y: 64,
  NOTCH_WIDTH: 26,
  NOTCH_HEIGHT: 6,
  NOTCH_RADIUS: 3,
  LIP_OFFSET: 2.2,
  LIP_OPACITY: 0.4,
  SPLIT_SCALE: 1.3,
  TILE_RADIUS_RATIO: 0.224,
} as const;

export function isBrandMarkKey(key: unknown): key is BrandMarkKey {
  return typeof key === 'string' && Object.prototype.hasOwnProperty.call(BRAND_MARKS, key);
}

/** Keys this client does not know draw the default ink mark. */
export function resolveBrandMark(key: string | null | undefined): BrandMarkColors {
  return isBrandMarkKey(key) ? BRAND_MARKS[key] : BRAND_MARKS[DEFAULT_BRAND_MARK];
}

export function measureBrandGlyphBaselineY(size: number): number {
  const { GLYPH_CENTER_Y, GLYPH_FONT_SIZE, VIEWBOX } = BrandMarkGeometry;
  return ((GLYPH_CENTER_Y + (0.57 * GLYPH_FONT_SIZE) / 2) * size) / VIEWBOX;
}
