import { describe, expect, it } from 'vitest';
import { addedTodayTag } from './dashboard/dashboardModel';
import { hangmanAnswer, keyboardLetters } from './practice/views/hangman';
import { formatCaptureDate, metadataLine } from './vocabulary/detail/wordCards';
import { toVocabularyRow } from './vocabulary/rows';

// Language codes a service may send that the platform's locale functions refuse.
const REFUSED = ['pt_BR', 'zz-ZZZZ-1', 'constructor', '__proto__', 'en--US', ''];

// The screens that read a word's or an item's language: a refused tag leaves a readable text.
describe.each(REFUSED)('a service language %o', (language) => {
  it('tags a word saved today in plain upper case', () => {
    expect(addedTodayTag({ partOfSpeech: 'noun', cefrLevel: 'b1', language }, 'en')).toBe('NOUN · B1');
  });

  it('shows a row and the metadata line of the word list', () => {
    const vocabulary = { lemma: 'casa', language, partOfSpeech: 'noun', cefrLevel: 'A2', context: 'home' };
    expect(toVocabularyRow({ id: 'w1', vocabulary } as Parameters<typeof toVocabularyRow>[0], (tag) => tag ?? '', 'en').cefrLevel).toBe('A2');
    expect(metadataLine(vocabulary, (tag) => tag.toUpperCase())).toContain('#home');
    expect(formatCaptureDate('2026-03-09T10:00:00Z', language, new Date('2026-05-01T00:00:00Z'))).toMatch(/9/);
  });

  it('plays Hangman in the item language', () => {
    expect(hangmanAnswer('Casa', language)).toBe('casa');
    expect(keyboardLetters('casa', 'a home', language)).toEqual(expect.arrayContaining(['a', 'c', 's']));
  });
});
