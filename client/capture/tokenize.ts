/** One selectable word of a captured text. */
export interface SourceToken {
  /** Position among the kept tokens, as decimal text ("0" first). */
  id: string;
  /** The segment exactly as it appears in the text. */
  text: string;
  /** The segment without leading and trailing characters that are neither letters nor digits. */
  value: string;
  /** Offset of `text` in the trimmed source text. */
  start: number;
  /** Offset just past `text` in the trimmed source text. */
  end: number;
}

interface Segment {
  segment: string;
  index: number;
}

const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;
const COMBINING_MARK = /\p{M}/u;

/**
 * Strips what surrounds a word, but keeps combining marks that follow its last letter:
 * a decomposed "café" (e + U+0301) must stay "café", not turn into "cafe".
 */
export function tokenValue(segment: string): string {
  const chars = Array.from(segment);
  const first = chars.findIndex((ch) => LETTER_OR_DIGIT.test(ch));
  if (first < 0) return '';
  let last = chars.length - 1;
  while (!LETTER_OR_DIGIT.test(chars[last] ?? '')) last -= 1;
  while (last + 1 < chars.length && COMBINING_MARK.test(chars[last + 1] ?? '')) last += 1;
  return chars.slice(first, last + 1).join('');
}

function segmentText(text: string): Segment[] {
  const Segmenter = globalThis.Intl?.Segmenter;
  if (typeof Segmenter === 'function') {
    return Array.from(new Segmenter(undefined, { granularity: 'word' }).segment(text), (s) => ({
      segment: s.segment,
      index: s.index,
    }));
  }
  return Array.from(text.matchAll(/\S+/gu), (m) => ({ segment: m[0], index: m.index }));
}

/** Splits a captured text into the words the learner can tap. */
export function tokenizeSourceText(text: string): SourceToken[] {
  const trimmed = text.trim();
  if (!trimmed) return [];
  const tokens: SourceToken[] = [];
  for (const { segment, index } of segmentText(trimmed)) {
    const value = tokenValue(segment);
    if (!value) continue;
    tokens.push({
      id: String(tokens.length),
      text: segment,
      value,
      start: index,
      end: index + segment.length,
    });
  }
  return tokens;
}

/** The first token whose value matches, ignoring case and surrounding blanks. */
export function findTokenByValue(
  tokens: readonly SourceToken[],
  value: string,
): SourceToken | undefined {
  const wanted = value.trim().toLowerCase();
  if (!wanted) return undefined;
  return tokens.find((token) => token.value.trim().toLowerCase() === wanted);
}
