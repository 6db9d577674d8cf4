import {
  Apple, ArrowLeft, ArrowLeftRight, ArrowRight, BookOpen, Bookmark, Brain, Bug, ChartColumn, Check, CircleAlert,
  CircleDashed, CircleHelp, CirclePlay, Flag, Hash, House, Info, Key, Maximize2, MessageSquare, Minimize2, Plus,
  Quote, RefreshCw, Search, SlidersHorizontal, TriangleAlert, Upload, User, Volume2, X, Zap,
  type LucideIcon,
} from 'lucide-react';

/**
 * Glyph names as the screens use them, mapped onto the icon set. Names without an exact
 * counterpart use the closest drawing (see CLOSEST_GLYPHS).
 */
export const ICON_GLYPHS: Readonly<Record<string, LucideIcon>> = {
  'arrow-left': ArrowLeft,
  'arrow-right': ArrowRight,
  'arrows-left-right': ArrowLeftRight,
  'arrows-rotate': RefreshCw,
  bolt: Zap,
  bookmark: Bookmark,
  'book-open': BookOpen,
  brain: Brain,
  bug: Bug,
  'chart-simple': ChartColumn,
  check: Check,
  'circle-exclamation': CircleAlert,
  'circle-info': Info,
  'circle-play': CirclePlay,
  'circle-question': CircleHelp,
  'down-left-and-up-right-to-center': Minimize2,
  flag: Flag,
  hashtag: Hash,
  house: House,
  key: Key,
  'magnifying-glass': Search,
  message: MessageSquare,
  plus: Plus,
  'quote-left': Quote,
  sliders: SlidersHorizontal,
  'triangle-exclamation': TriangleAlert,
  'up-right-and-down-left-from-center': Maximize2,
  upload: Upload,
  user: User,
  'volume-high': Volume2,
  xmark: X,
  apple: Apple,
};

/** Glyphs drawn with the nearest available picture rather than an exact match. */
export const CLOSEST_GLYPHS: Readonly<Record<string, string>> = {
  'chart-simple': 'a column chart with axes',
  'file-export': 'a file with an outgoing arrow',
  'circle-half-stroke': 'a half-filled contrast circle',
  'arrows-left-right': 'a double-headed horizontal arrow',
  'file-pdf': 'a page of text (the set has no PDF file)',
  ladder: 'a list of checks (the set has no ladder)',
  chrome: 'a globe (the set has no browser brand marks)',
  edge: 'waves (the set has no browser brand marks)',
  'firefox-browser': 'a flame (the set has no browser brand marks)',
  safari: 'a compass (the set has no browser brand marks)',
  'user-tie': 'a briefcase',
  clone: 'two stacked files',
  'file-csv': 'a file with a table',
  amazon: 'a shopping bag (the set has no brand glyphs)',
  apple: 'an apple',
  medium: 'a letter T for a writing platform',
  'wikipedia-w': 'an open book with text',
  youtube: 'a play button in a square',
};

/** Names that read well filled when a screen asks for the solid style. */
export const FILLABLE_GLYPHS: ReadonlySet<string> = new Set([
  'bolt',
  'bookmark',
  'circle',
  'fire',
  'flag',
  'heart',
  'square',
  'star',
  'stop',
]);

/** Unknown names still draw something, so a missing mapping never breaks a screen. */
export const FALLBACK_GLYPH: LucideIcon = CircleDashed;

/** Glyph sets that only some screens draw; they register when their screen's code loads. */
const registeredGlyphs = new Map<string, LucideIcon>();
const listeners = new Set<() => void>();
let version = 0;
let laterGlyphs: Promise<void> | null = null;
let laterGlyphsLoaded = false;

export function registerIconGlyphs(glyphs: Readonly<Record<string, LucideIcon>>): void {
  for (const [name, glyph] of Object.entries(glyphs)) registeredGlyphs.set(name, glyph);
  version += 1;
  for (const listener of listeners) listener();
}

/** Calls `listener` whenever glyphs join the set; answers the unsubscribe. */
export function subscribeToGlyphs(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Changes whenever glyphs join the set. */
export function glyphSetVersion(): number {
  return version;
}

/** Fetches the glyphs no first screen draws, once; a failed fetch may be tried again. */
export function loadLaterGlyphs(): Promise<void> {
  laterGlyphs ??= import('./laterGlyphs').then(
    ({ LATER_GLYPHS }) => {
      laterGlyphsLoaded = true;
      registerIconGlyphs(LATER_GLYPHS);
    },
    (error: unknown) => {
      laterGlyphs = null;
      throw error;
    },
  );
  return laterGlyphs;
}

/** Whether a glyph of that name can be drawn (rather than the fallback). */
export function hasIconGlyph(name: string): boolean {
  return Object.hasOwn(ICON_GLYPHS, name) || registeredGlyphs.has(name);
}

/**
 * The drawing of a name: its glyph, the fallback for a name the set does not have, or null
 * while the later glyphs, which may have it, are still to come.
 */
export function resolveIconGlyph(name: string): LucideIcon | null {
  const glyph = (Object.hasOwn(ICON_GLYPHS, name) ? ICON_GLYPHS[name] : undefined) ?? registeredGlyphs.get(name);
  if (glyph) return glyph;
  return laterGlyphsLoaded ? FALLBACK_GLYPH : null;
}
