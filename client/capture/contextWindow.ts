import type { TextSpan } from './selection';

/** The longest context the service accepts around a looked-up word. */
export const ANALYZE_SELECTED_TEXT_MAX_LENGTH = 500;

const TERMINAL = new Set(['.', '!', '?', '…', '。', '！', '？']);
const CLOSING = new Set(['"', "'", '»', '”', '’', '“', ')', ']', '}', '›']);
const OPENING = new Set(['"', "'", '«', '„', '“', '‘', '(', '[', '{', '‹', '—', '–', '-']);

const isWhite = (ch: string | undefined): boolean => ch !== undefined && /\s/u.test(ch);
const isDigit = (ch: string | undefined): boolean => ch !== undefined && /\p{Nd}/u.test(ch);
const isLetter = (ch: string | undefined): boolean => ch !== undefined && /\p{L}/u.test(ch);
const isTerminalOrClosing = (ch: string | undefined): boolean =>
  ch !== undefined && (TERMINAL.has(ch) || CLOSING.has(ch));

/** A letter that reads as the start of a sentence: a capital, or a letter of a script without case. */
const isCapitalLike = (ch: string): boolean => isLetter(ch) && ch === ch.toUpperCase();

/**
 * Offsets just past each sentence of `text`, ascending; the last one is always the text's length.
 * Decimal points, initials and abbreviations written without a blank do not end a sentence.
 */
export function findSentenceEnds(text: string): number[] {
  const ends: number[] = [];
  const n = text.length;
  let i = 0;
  while (i < n) {
    if (!TERMINAL.has(text[i] ?? '')) {
      i += 1;
      continue;
    }
    let reached = i;
    while (reached < n && isTerminalOrClosing(text[reached])) reached += 1;
    if (isWhite(text[reached]) && CLOSING.has(text[reached + 1] ?? '')) {
      reached += 1;
      while (reached < n && CLOSING.has(text[reached] ?? '')) reached += 1;
    }
    if (reached < n && !isWhite(text[reached])) {
      i = reached;
      continue;
    }
    const before = text[i - 1];
    let k = reached;
    while (k < n && isWhite(text[k])) k += 1;
    const next = text[k];
    const betweenDigits = isDigit(before) && isDigit(next);
    const afterInitial = isLetter(before) && !isLetter(text[i - 2]);
    const opensSentence =
      next === undefined || isDigit(next) || isCapitalLike(next) || OPENING.has(next);
    if (!betweenDigits && !afterInitial && opensSentence) ends.push(reached);
    i = reached;
  }
  if (ends[ends.length - 1] !== n) ends.push(n);
  return ends;
}

function trimRange(text: string, start: number, end: number): TextSpan {
  let s = start;
  let e = end;
  while (s < e && isWhite(text[s])) s += 1;
  while (e > s && isWhite(text[e - 1])) e -= 1;
  return { start: s, end: e };
}

/** The sentence window around the word: its sentences, the next one and, from the third on, the one before. */
function sentenceWindow(text: string, word: TextSpan | undefined): TextSpan {
  const ends = findSentenceEnds(text);
  const last = ends.length - 1;
  if (ends.length < 2 || !word) return { start: 0, end: text.length };
  const first = ends.findIndex((end) => end > word.start);
  const closing = ends.findIndex((end) => end >= word.end);
  const c = closing < 0 ? last : closing;
  let start = 0;
  if (first === 1) start = ends[0] ?? 0;
  else if (first >= 2) start = ends[first - 2] ?? 0;
  const end = ends[Math.min(c + 1, last)] ?? text.length;
  return trimRange(text, start, end);
}

function locateWord(text: string, word: string, anchor: TextSpan | undefined): TextSpan | undefined {
  if (anchor && anchor.start >= 0 && anchor.end <= text.length && anchor.start < anchor.end) {
    return anchor;
  }
  if (!word) return undefined;
  const at = text.indexOf(word);
  return at < 0 ? undefined : { start: at, end: at + word.length };
}

/**
 * Cuts the context sent with a lookup: the word's sentence with its neighbours, at most `max`
 * characters, cut at blanks so that the word stays whole.
 *
 * `anchor` is where the selected tokens stand in the trimmed text. With it the words are found by
 * position, so a selection written with a hyphen or other separator ("well-known") still gets
 * the context around it rather than the start of the text.
 */
export function clampContextWindow(
  text: string,
  word: string,
  max: number = ANALYZE_SELECTED_TEXT_MAX_LENGTH,
  anchor?: TextSpan,
): string {
  const trimmed = text.trim();
  if (!trimmed) return '';
  const located = locateWord(trimmed, word, anchor);
  const window = sentenceWindow(trimmed, located);
  const body = trimmed.slice(window.start, window.end);
  if (body.length <= max) return body;

  let wordStart = 0;
  let wordLength = 0;
  if (located && located.start >= window.start && located.end <= window.end) {
    wordStart = located.start - window.start;
    wordLength = located.end - located.start;
  }
  const room = max - wordLength;
  let start = Math.max(0, wordStart - Math.floor(room / 2));
  let stop = Math.min(body.length, start + max);
  start = Math.max(0, stop - max);
  stop = Math.min(body.length, start + max);
  if (start > 0) {
    const blank = body.slice(start).search(/\s/u);
    if (blank >= 0 && start + blank < wordStart) start += blank + 1;
  }
  if (stop < body.length) {
    const blank = lastBlankAtOrBefore(body, stop);
    if (blank >= wordStart + wordLength) stop = blank;
  }
  return body.slice(start, stop).trim();
}

function lastBlankAtOrBefore(text: string, position: number): number {
  for (let i = Math.min(position, text.length - 1); i >= 0; i -= 1) {
    if (isWhite(text[i])) return i;
  }
  return -1;
}
