import type { SourceToken } from './tokenize';

/** A run of adjacent tokens: the position of the first one and how many. */
export interface LookupSelection {
  start: number;
  length: number;
}

export const MAX_SELECTED_TOKENS = 3;

export const EMPTY_SELECTION: LookupSelection = Object.freeze({ start: 0, length: 0 });

/** The selection after the learner taps the token at `index`. */
export function nextSelection(selection: LookupSelection, index: number): LookupSelection {
  const { start, length } = selection;
  const end = start + length - 1;
  if (length <= 0) return { start: index, length: 1 };
  if (length === 1 && index === start) return EMPTY_SELECTION;
  if (index === start) return { start: start + 1, length: length - 1 };
  if (index === end) return { start, length: length - 1 };
  if (length < MAX_SELECTED_TOKENS) {
    if (index === start - 1) return { start: index, length: length + 1 };
    if (index === end + 1) return { start, length: length + 1 };
  }
  return { start: index, length: 1 };
}

export function isTokenSelected(selection: LookupSelection, token: SourceToken): boolean {
  const position = Number(token.id);
  return (
    selection.length > 0 &&
    position >= selection.start &&
    position < selection.start + selection.length
  );
}

export function selectedTokens(
  tokens: readonly SourceToken[],
  selection: LookupSelection,
): SourceToken[] {
  if (selection.length <= 0) return [];
  return tokens.slice(selection.start, selection.start + selection.length);
}

/** Where the selected words stand in the trimmed source text. */
export interface TextSpan {
  start: number;
  end: number;
}

/**
 * The words handed to the lookup, joined with one blank, and the span they cover in the text.
 * The panel joins the segments as written (`text`); the page view joins their bare `value`s.
 */
export function describeSelection(
  tokens: readonly SourceToken[],
  selection: LookupSelection,
  field: 'text' | 'value',
): { word: string; span: TextSpan | undefined } {
  const picked = selectedTokens(tokens, selection);
  const first = picked[0];
  const last = picked[picked.length - 1];
  if (!first || !last) return { word: '', span: undefined };
  return {
    word: picked.map((token) => token[field]).join(' '),
    span: { start: first.start, end: last.end },
  };
}
