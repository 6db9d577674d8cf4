import { describe, expect, it } from 'vitest';
import { shownWordId } from './shownWord';

const rows = (...ids: string[]) => ids.map((id) => ({ id }));

describe('shownWordId', () => {
  it.each([
    ['the selected word while a row has it', rows('a', 'b', 'c'), 'c', 'b', 'c'],
    ['the word already shown while the selected one is not (yet) among the rows', rows('a', 'b'), 'z', 'b', 'b'],
    ['the word already shown when nothing is selected, though it is no longer first', rows('a', 'b'), null, 'b', 'b'],
    ['the first row once the shown word has gone (deleted, filtered out)', rows('a', 'b'), null, 'x', 'a'],
    ['the first row at the start', rows('a', 'b'), null, null, 'a'],
    ['none without rows', rows(), 'a', 'a', null],
  ])('%s', (_case, list, selected, before, expected) => {
    expect(shownWordId(list, selected, before)).toBe(expected);
  });
});
