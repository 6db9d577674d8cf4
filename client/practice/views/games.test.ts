import { describe, expect, it } from 'vitest';
import { answerLetters, hangmanAnswer, hangmanStatus, hintLimit, keyboardLetters, keyRows, lettersAfterHints } from './hangman';
import { areAdjacent, cellForLetter, tapCell } from './letterGrid';
import { formatClock, matchingCards, shuffle } from './matching';

describe('hangman', () => {
  it('lower-cases the answer in the item language, not the interface one', () => {
    expect(hangmanAnswer('IRMAK', 'tr')).toBe('ırmak');
    expect(hangmanAnswer('IRMAK', 'en')).toBe('irmak');
    expect(hangmanAnswer(undefined, 'en')).toBe('');
  });

  it('makes one slot per letter and none for the blank between two words', () => {
    expect(answerLetters('ice cream')).toEqual(['i', 'c', 'e', 'c', 'r', 'e', 'a', 'm']);
  });

  it.each([
    { word: 'apple', hints: 1, revealed: ['a'] },
    { word: 'apple', hints: 2, revealed: ['a', 'p'] },
    { word: 'apple', hints: 3, revealed: ['a', 'p'] },
    { word: 'abab', hints: 1, revealed: ['a'] },
    { word: 'abab', hints: 3, revealed: ['a'] },
    // A hint never reveals a blank or hyphen: only letters count.
    { word: 'x-ray gun', hints: 3, revealed: ['x', 'r'] },
  ])('$hints hint(s) on "$word" reveal $revealed', ({ word, hints, revealed }) => {
    expect(lettersAfterHints(word, [], hints)).toEqual(revealed);
  });

  it('limits hints to three, or the length of a shorter word', () => {
    expect(hintLimit('go')).toBe(2);
    expect(hintLimit('reticent')).toBe(3);
    expect(hintLimit(undefined)).toBe(0);
  });

  it('draws the whole figure after four misses of six and reports two left', () => {
    const status = hangmanStatus('cat', ['x', 'y', 'z', 'w'], 6);
    expect(status).toMatchObject({ hanged: false, solved: false, guessesLeft: 2 });
    expect(status.wrongGuesses).toHaveLength(4);
  });

  it('is never solved without an answer', () => {
    expect(hangmanStatus('', [], 4).solved).toBe(false);
    expect(hangmanStatus('', ['a', 'b', 'c', 'd'], 4).hanged).toBe(true);
  });

  it('offers the answer letters and decoys from the definition, sorted, in rows of three', () => {
    const keys = keyboardLetters('cat', 'a small pet', 'en');
    expect(keys).toEqual(['a', 'c', 'e', 'l', 'm', 'p', 's', 't']);
    expect(keyRows(keys)).toEqual([['a', 'c', 'e'], ['l', 'm', 'p'], ['s', 't']]);
  });
});

describe('letter grid', () => {
  it('counts diagonals as neighbours and a cell two rows away as not', () => {
    expect(areAdjacent(0, 4, 3)).toBe(true);
    expect(areAdjacent(0, 6, 3)).toBe(false);
    expect(areAdjacent(2, 3, 3)).toBe(false);
  });

  it.each([
    { path: [], cell: 4, next: [4] },
    { path: [0, 1], cell: 1, next: [0] },
    { path: [0, 1], cell: 2, next: [0, 1, 2] },
    { path: [0, 1], cell: 7, next: [7] },
    { path: [0, 1], cell: 0, next: [0] },
  ])('tapping $cell on $path gives $next', ({ path, cell, next }) => {
    expect(tapCell(path, cell, 3)).toEqual(next);
  });

  it('picks the first cell of a typed letter that extends the path', () => {
    const cells = ['V', 'I', 'V', 'X', 'D', 'I', 'A', 'E', 'O'];
    expect(cellForLetter(cells, [], 'i', 3)).toBe(1);
    expect(cellForLetter(cells, [0, 1, 2], 'i', 3)).toBe(5);
    expect(cellForLetter(cells, [0], 'o', 3)).toBeNull();
  });
});

describe('matching', () => {
  it('lays out two cards per pair and shuffles them with the given random source', () => {
    const cards = matchingCards([
      { vocabularyId: 'a', lemma: 'wary', definition: 'careful' },
      { vocabularyId: 'b', lemma: 'vivid', definition: 'bright' },
      { vocabularyId: 'c', lemma: 'brisk', definition: 'quick' },
    ]);
    expect(cards.map((card) => card.uid)).toEqual(['a-w', 'a-d', 'b-w', 'b-d', 'c-w', 'c-d']);
    expect(shuffle(cards, () => 0).map((card) => card.uid)).toEqual(['a-d', 'b-w', 'b-d', 'c-w', 'c-d', 'a-w']);
    expect(formatClock(0, 'en')).toBe('00:00');
    expect(formatClock(75, 'en')).toBe('01:15');
  });
});
