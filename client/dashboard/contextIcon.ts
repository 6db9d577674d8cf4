// The icon of a context tile, chosen from the context's code.
import { hasIconGlyph } from '@/design';
import { registerContextGlyphs } from './contextGlyphs';

export const FALLBACK_CONTEXT_ICON = 'hashtag';

const KEYWORDS_BY_GLYPH: ReadonlyArray<readonly [string, readonly string[]]> = [
  ['stethoscope', ['medical']],
  ['pills', ['medicine', 'pharmacy']],
  ['heart-pulse', ['health', 'healthcare']],
  ['user-doctor', ['doctor']],
  ['hospital', ['hospital']],
  ['bone', ['anatomy']],
  ['brain', ['psychology', 'philosophy']],
  ['sack-dollar', ['finance', 'financial']],
  ['money-bill', ['money']],
  ['money-check-dollar', ['salary']],
  ['building-columns', ['bank', 'banking']],
  ['chart-line', ['economy', 'investment']],
  ['calculator', ['accounting']],
  ['receipt', ['tax']],
  ['briefcase', ['business', 'work', 'job', 'office', 'career']],
  ['handshake', ['meeting']],
  ['bullhorn', ['marketing']],
  ['rocket', ['startup', 'space']],
  ['scale-balanced', ['legal']],
  ['gavel', ['law', 'court']],
  ['shield-halved', ['defense', 'military', 'army']],
  ['handcuffs', ['police']],
  ['microchip', ['tech', 'technology', 'hardware']],
  ['code', ['software', 'code', 'coding', 'programming', 'developer']],
  ['laptop', ['computer']],
  ['database', ['data', 'database']],
  ['network-wired', ['network']],
  ['lock', ['security']],
  ['robot', ['ai', 'robotics']],
  ['flask', ['science', 'chemistry']],
  ['dna', ['biology']],
  ['atom', ['physics']],
  ['square-root-variable', ['math', 'mathematics']],
  ['gears', ['engineering']],
  ['star', ['astronomy']],
  ['plane', ['travel', 'flight']],
  ['plane-departure', ['airport']],
  ['suitcase-rolling', ['tourism']],
  ['hotel', ['hotel']],
  ['bus', ['transport', 'transportation']],
  ['car', ['car', 'driving']],
  ['utensils', ['food', 'restaurant']],
  ['kitchen-set', ['cooking', 'kitchen']],
  ['mug-hot', ['coffee', 'daily', 'routine']],
  ['wine-glass', ['drink']],
  ['basketball', ['sport', 'sports', 'basketball']],
  ['futbol', ['football', 'soccer']],
  ['dumbbell', ['fitness', 'gym']],
  ['person-running', ['running']],
  ['spa', ['yoga']],
  ['music', ['music']],
  ['palette', ['art', 'design']],
  ['camera', ['photography']],
  ['film', ['movie', 'movies', 'film', 'cinema']],
  ['masks-theater', ['theatre', 'theater']],
  ['gamepad', ['game', 'games', 'gaming']],
  ['newspaper', ['news', 'media']],
  ['landmark', ['politics', 'government']],
  ['landmark-dome', ['history']],
  ['place-of-worship', ['religion']],
  ['graduation-cap', ['education', 'academic', 'university']],
  ['school', ['school']],
  ['file-pen', ['exam']],
  ['book-open-reader', ['study']],
  ['spell-check', ['grammar']],
  ['book-open', ['vocabulary', 'reading']],
  ['language', ['language', 'translation']],
  ['book', ['book', 'books', 'literature']],
  ['pen-nib', ['writing']],
  ['comments', ['conversation', 'chat', 'talk']],
  ['users', ['social', 'friends']],
  ['people-roof', ['family']],
  ['house', ['home', 'house']],
  ['cart-shopping', ['shopping']],
  ['shirt', ['fashion', 'clothes']],
  ['tree', ['nature']],
  ['leaf', ['environment']],
  ['paw', ['animal', 'animals']],
  ['cloud-sun', ['weather']],
  ['bolt', ['energy']],
  ['wheat-awn', ['agriculture']],
  ['water', ['ocean']],
];

export const CONTEXT_ICON_KEYWORDS: ReadonlyMap<string, string> = new Map(
  KEYWORDS_BY_GLYPH.flatMap(([glyph, keywords]) => keywords.map((keyword) => [keyword, glyph] as const)),
);

/** A glyph name for a context code: a keyword of the code, or the code naming a glyph itself. */
export function resolveContextIcon(code: string | null | undefined, glyphExists: (name: string) => boolean = hasIconGlyph): string {
  if (!code) return FALLBACK_CONTEXT_ICON;
  registerContextGlyphs();
  const c = code.toLocaleLowerCase('en').trim();
  const tokens = c.split(/[^\p{L}\p{N}]+/u).filter(Boolean);
  const candidates = [
    CONTEXT_ICON_KEYWORDS.get(c),
    ...tokens.map((token) => CONTEXT_ICON_KEYWORDS.get(token)),
    c,
    tokens.join('-'),
  ];
  return candidates.find((candidate): candidate is string => !!candidate && glyphExists(candidate)) ?? FALLBACK_CONTEXT_ICON;
}
