import { describe, expect, it } from 'vitest';
import { shareRouteFor } from './ShareIntentGate';
import { readShareParams } from './ShareScreen';

describe('readShareParams', () => {
  it.each([
    ['text=%20Hello%20there%20&word=there&url=https://a.example/x', { text: 'Hello there', word: 'there', sourceUrl: 'https://a.example/x' }],
    ['text=Hello&url=ftp://files.example/x', { text: 'Hello', word: undefined, sourceUrl: null }],
    ['text=Hello&url=HTTP://A.EXAMPLE', { text: 'Hello', word: undefined, sourceUrl: 'HTTP://A.EXAMPLE' }],
    ['word=', { text: '', word: undefined, sourceUrl: null }],
  ])('%s', (query, expected) => {
    expect(readShareParams(new URLSearchParams(query))).toEqual(expected);
  });
});

describe('shareRouteFor', () => {
  it('carries the shared words and the last address as the source', () => {
    const route = shareRouteFor('"A persistent rumour." https://a.example/1 https://b.example/2');
    expect(readShareParams(new URLSearchParams(route.split('?')[1]))).toEqual({
      text: 'A persistent rumour.',
      word: undefined,
      sourceUrl: 'https://b.example/2',
    });
  });
});
