import { describe, expect, it } from 'vitest';
import type { DialogueSpan } from './types';
import { savedItemsOf, splitBySpans, validSpans } from './spans';

const word = (start: number, end: number, refId = `w${start}`): DialogueSpan => ({ kind: 'word', refId, start, end });

describe('span validation', () => {
  // Offsets are UTF-16 code units: an emoji counts two, a combining mark one.
  const emoji = '👋 What a gist!';
  const combining = 'Cafe\u0301 gist';

  it.each([
    ['an emoji before the span', emoji, [word(emoji.indexOf('gist'), emoji.indexOf('gist') + 4)], ['gist']],
    ['a combining mark before the span', combining, [word(6, 10)], ['gist']],
    ['unsorted spans', 'one two three', [word(8, 13), word(0, 3)], ['one', 'three']],
    ['a span overlapping the one before', 'one two three', [word(0, 7), word(4, 13)], ['one two']],
    ['a span past the end', 'short', [word(2, 9), word(0, 2)], ['sh']],
    ['a negative start', 'short', [word(-1, 2)], []],
    ['an empty or reversed span', 'short', [word(2, 2), word(3, 1)], []],
    ['fractional offsets', 'short', [word(0.5, 2)], []],
  ])('keeps what can be drawn: %s', (_name, text, spans, surfaces) => {
    expect(validSpans(text, spans).map((span) => text.slice(span.start, span.end))).toEqual(surfaces);
  });

  it('tolerates a turn without spans', () => {
    expect(validSpans('text', undefined)).toEqual([]);
    expect(splitBySpans('text', null)).toEqual([{ text: 'text', span: null }]);
  });

  it('cuts the text into plain and span pieces that join back to it', () => {
    const text = '🍵 The gist: both';
    const start = text.indexOf('gist');
    const pieces = splitBySpans(text, [word(start, start + 4)]);
    expect(pieces.map((piece) => [piece.text, piece.span !== null])).toEqual([
      ['🍵 The ', false],
      ['gist', true],
      [': both', false],
    ]);
    expect(pieces.map((piece) => piece.text).join('')).toBe(text);
  });

  it('lists saved items once each, in order of first use, skipping bad spans', () => {
    const turns = [
      { text: 'gist and more', spans: [word(0, 4, 'a'), word(40, 44, 'bad')] },
      { text: 'a phrase, gist', spans: [{ kind: 'phrase' as const, refId: 'p', start: 2, end: 8 }, word(10, 14, 'a')] },
    ];
    expect(savedItemsOf(turns)).toEqual([
      { kind: 'word', refId: 'a', surface: 'gist' },
      { kind: 'phrase', refId: 'p', surface: 'phrase' },
    ]);
  });
});
