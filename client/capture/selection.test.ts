import { describe, expect, it } from 'vitest';
import {
  describeSelection,
  EMPTY_SELECTION,
  isTokenSelected,
  nextSelection,
  type LookupSelection,
} from './selection';
import { tokenizeSourceText } from './tokenize';

const sel = (start: number, length: number): LookupSelection => ({ start, length });

describe('nextSelection', () => {
  it.each([
    ['empty selection selects the tapped token', EMPTY_SELECTION, 4, sel(4, 1)],
    ['tapping the only selected token clears it', sel(2, 1), 2, EMPTY_SELECTION],
    ['the next token extends to the right', sel(2, 1), 3, sel(2, 2)],
    ['then the next again', sel(2, 2), 4, sel(2, 3)],
    ['a fourth neighbour replaces a full selection', sel(2, 3), 5, sel(5, 1)],
    ['a left neighbour of a full selection replaces it', sel(2, 3), 1, sel(1, 1)],
    ['the middle of three replaces it', sel(2, 3), 3, sel(3, 1)],
    ['the first of three shrinks from the left', sel(2, 3), 2, sel(3, 2)],
    ['the last of three shrinks from the right', sel(2, 3), 4, sel(2, 2)],
    ['the token before two extends to the left', sel(2, 2), 1, sel(1, 3)],
    ['a token further away replaces it', sel(1, 3), 0, sel(0, 1)],
    ['a distant token replaces a single one', sel(2, 1), 7, sel(7, 1)],
    ['the first of two shrinks to the second', sel(2, 2), 2, sel(3, 1)],
    ['the second of two shrinks to the first', sel(2, 2), 3, sel(2, 1)],
  ])('%s', (_name, selection, index, expected) => {
    expect(nextSelection(selection, index)).toEqual(expected);
  });

  it('walks the tapping sequence 2, 3, 4, 5', () => {
    let selection: LookupSelection = EMPTY_SELECTION;
    for (const index of [2, 3, 4]) selection = nextSelection(selection, index);
    expect(selection).toEqual(sel(2, 3));
    expect(nextSelection(selection, 5)).toEqual(sel(5, 1));
  });
});

describe('isTokenSelected and describeSelection', () => {
  const tokens = tokenizeSourceText('It is a well-known, old fact.');

  it('tells which tokens fall inside the selection', () => {
    const selected = tokens.filter((t) => isTokenSelected(sel(3, 2), t)).map((t) => t.value);
    expect(selected).toEqual(['well', 'known']);
    expect(tokens.some((t) => isTokenSelected(sel(3, 0), t))).toBe(false);
  });

  it('joins the selected words with one blank and spans them in the text', () => {
    expect(describeSelection(tokens, sel(3, 2), 'value')).toEqual({
      word: 'well known',
      span: { start: 8, end: 18 },
    });
    expect(describeSelection(tokens, EMPTY_SELECTION, 'text')).toEqual({ word: '', span: undefined });
  });
});
