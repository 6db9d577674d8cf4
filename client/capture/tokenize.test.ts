import { afterEach, describe, expect, it, vi } from 'vitest';
import { findTokenByValue, tokenizeSourceText, tokenValue } from './tokenize';

const summary = (text: string) => tokenizeSourceText(text).map((t) => [t.id, t.text, t.value]);

describe('tokenizeSourceText with word segmentation', () => {
  it('keeps the words of a quoted sentence and drops its punctuation', () => {
    expect(summary('"Bring the apples," she said.')).toEqual([
      ['0', 'Bring', 'Bring'],
      ['1', 'the', 'the'],
      ['2', 'apples', 'apples'],
      ['3', 'she', 'she'],
      ['4', 'said', 'said'],
    ]);
    expect(summary('“Hello, world.”')).toEqual([
      ['0', 'Hello', 'Hello'],
      ['1', 'world', 'world'],
    ]);
  });

  it.each([[''], ['   '], ['... !? — ,'], ['🙂 🙂']])('gives no tokens for %j', (text) => {
    expect(tokenizeSourceText(text)).toEqual([]);
  });

  it('keeps a decomposed accent with its word', () => {
    const decomposed = 'un cafe\u0301 noir';
    expect(tokenizeSourceText(decomposed).map((t) => t.value)).toEqual(['un', 'cafe\u0301', 'noir']);
  });

  it('records where each token stands in the trimmed text', () => {
    const text = '  a well-known fact ';
    const tokens = tokenizeSourceText(text);
    const trimmed = text.trim();
    for (const token of tokens) expect(trimmed.slice(token.start, token.end)).toBe(token.text);
    expect(tokens.map((t) => t.text)).toEqual(['a', 'well', 'known', 'fact']);
  });
});

describe('tokenizeSourceText without a segmenter', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('splits at white space and keeps punctuation in text but not in value', () => {
    vi.stubGlobal('Intl', { ...Intl, Segmenter: undefined });
    expect(summary('  Well, "really"   now... cafe\u0301! ?? ')).toEqual([
      ['0', 'Well,', 'Well'],
      ['1', '"really"', 'really'],
      ['2', 'now...', 'now'],
      ['3', 'cafe\u0301!', 'cafe\u0301'],
    ]);
    const tokens = tokenizeSourceText('one  two');
    expect(tokens.map((t) => [t.start, t.end])).toEqual([
      [0, 3],
      [5, 8],
    ]);
  });
});

describe('tokenValue', () => {
  it.each([
    ['(word)', 'word'],
    ['«l’été»', 'l’été'],
    ['3.5', '3.5'],
    ['\u0301orphan', 'orphan'],
    ['e\u0301\u0301.', 'e\u0301\u0301'],
    ['--', ''],
  ])('%j gives %j', (segment, value) => {
    expect(tokenValue(segment)).toBe(value);
  });
});

describe('findTokenByValue', () => {
  const tokens = tokenizeSourceText('The persistent rain, persistent again.');
  it('finds the first token ignoring case and surrounding blanks', () => {
    expect(findTokenByValue(tokens, '  PERSISTENT ')?.id).toBe('1');
  });
  it.each([[''], ['   '], ['snow']])('finds nothing for %j', (value) => {
    expect(findTokenByValue(tokens, value)).toBeUndefined();
  });
});
