import { describe, expect, it } from 'vitest';
import { localizePartOfSpeech, shortenPartOfSpeech } from './partOfSpeech';

describe('part-of-speech labels', () => {
  it.each([
    ['DE', ' Noun ', 'Substantiv'],
    ['tr', 'adjective', 'Adjective'],
    ['en', 'phrasal verb', 'phrasal verb'],
    [' RU ', 'auxiliary', 'Вспомогательный глагол'],
    [null, 'verb', 'Verb'],
    ['en', 'constructor', 'constructor'],
  ])('localize(%s, %s) is %s', (language, pos, expected) => {
    expect(localizePartOfSpeech(language, pos)).toBe(expected);
  });

  it.each([
    ['fr', 'noun', 'Nom'],
    ['ru', 'conjunction', 'Союз'],
    ['en', 'noun', 'Noun'],
    ['tr', 'adjective', 'Adj.'],
    ['de', 'Preposition', 'Präp.'],
    ['it', 'article', 'Articolo'],
    ['en', ' phrasal verb ', ' phrasal verb '],
  ])('shorten(%s, %s) is %s', (language, pos, expected) => {
    expect(shortenPartOfSpeech(language, pos)).toBe(expected);
  });

  it('gives null for a missing part of speech', () => {
    expect(localizePartOfSpeech('en', null)).toBeNull();
    expect(localizePartOfSpeech('en', undefined)).toBeNull();
    expect(shortenPartOfSpeech('en', null)).toBeNull();
  });
});
