import { describe, expect, it } from 'vitest';
import { parseSharedCapture } from './sharedCapture';

describe('parseSharedCapture', () => {
  it.each([
    ['plain text is trimmed', '  a sentence  ', { text: 'a sentence' }],
    ['a quoted sentence loses its quotes', '"Hello there."', { text: 'Hello there.' }],
    ['curly double quotes', '“ Hello there. ”', { text: 'Hello there.' }],
    ['curly single quotes', '‘Hi’', { text: 'Hi' }],
    ['straight single quotes', "'Hi'", { text: 'Hi' }],
    ['only one pair is removed', '""Hi""', { text: '"Hi"' }],
    ['mismatched quotes stay', '"Hi”', { text: '"Hi”' }],
    ['a lone quote stays', '"', { text: '"' }],
    [
      'a quoted sentence followed by its address',
      '"It was a persistent rumour." https://example.com/story?id=1',
      { text: 'It was a persistent rumour.', sourceUrl: 'https://example.com/story?id=1' },
    ],
    [
      'two addresses keep the last, blanks collapse',
      'http://a.example/x  read   this HTTPS://b.example/y',
      { text: 'read this', sourceUrl: 'HTTPS://b.example/y' },
    ],
    ['only an address keeps it as the text', '  https://example.com/a  ', { text: 'https://example.com/a' }],
    [
      'only addresses keep the raw text',
      'https://a.example https://b.example',
      { text: 'https://a.example https://b.example' },
    ],
    ['another scheme is text', 'ftp://files.example/x hello', { text: 'ftp://files.example/x hello' }],
  ])('%s', (_name, raw, expected) => {
    expect(parseSharedCapture(raw)).toEqual(expected);
  });
});
