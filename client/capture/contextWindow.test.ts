import { describe, expect, it } from 'vitest';
import { ANALYZE_SELECTED_TEXT_MAX_LENGTH, clampContextWindow, findSentenceEnds } from './contextWindow';
import { describeSelection } from './selection';
import { tokenizeSourceText } from './tokenize';

const FIVE = 'One. Two apples. Three pears here. Four. Five.';

describe('clampContextWindow: sentence window', () => {
  it.each([
    ['apples', 'Two apples. Three pears here.'],
    ['pears', 'Two apples. Three pears here. Four.'],
    ['One', 'One. Two apples.'],
    ['Five', 'Four. Five.'],
    ['Three pears', 'Two apples. Three pears here. Four.'],
    ['', FIVE],
    ['bananas', FIVE],
    ['APPLES', FIVE],
  ])('the context for %j is %j', (word, expected) => {
    expect(clampContextWindow(FIVE, word)).toBe(expected);
  });

  it('trims the text and gives nothing for a blank text', () => {
    expect(clampContextWindow('   ', 'x')).toBe('');
    expect(clampContextWindow('  Just one sentence.  ', 'one')).toBe('Just one sentence.');
  });

  it('runs from the first sentence of the word to the one after its last', () => {
    expect(clampContextWindow(FIVE, 'apples. Three')).toBe('Two apples. Three pears here. Four.');
  });
});

describe('findSentenceEnds', () => {
  const sentences = (text: string) => {
    const ends = findSentenceEnds(text);
    return ends.map((end, i) => text.slice(i === 0 ? 0 : ends[i - 1], end).trim());
  };

  it.each([
    ['Dr. Smith went home.', ['Dr.', 'Smith went home.']],
    ['I met J. Smith today.', ['I met J. Smith today.']],
    ['It costs 3.5 euros. Cheap!', ['It costs 3.5 euros.', 'Cheap!']],
    ['Chapter 3. 5 pages left.', ['Chapter 3. 5 pages left.']],
    ['我喜欢苹果。他喜欢梨。', ['我喜欢苹果。他喜欢梨。']],
    ['我喜欢苹果。 他喜欢梨。', ['我喜欢苹果。', '他喜欢梨。']],
    ['He said "Stop!" Then left.', ['He said "Stop!"', 'Then left.']],
    ['Wait... what? no way.', ['Wait... what? no way.']],
    ['Wait... What? No way.', ['Wait...', 'What?', 'No way.']],
    ['«Va. » Puis.', ['«Va. »', 'Puis.']],
    ['Real? (Yes.)', ['Real?', '(Yes.)']],
    ['See e.g. this one.', ['See e.g. this one.']],
    ['Done', ['Done']],
  ])('%j splits into %j', (text, expected) => {
    expect(sentences(text)).toEqual(expected);
  });
});

describe('clampContextWindow: cutting to the maximum', () => {
  const words = Array.from({ length: 200 }, (_, i) => `w${String(i).padStart(3, '0')}`);
  const sentence = `${words.join(' ')}.`; // one sentence of 1000 characters

  it('keeps a long sentence within the maximum, cut at blanks around the word', () => {
    const long = sentence.slice(0, 998) + '.';
    expect(long).toHaveLength(999);
    const result = clampContextWindow(long, 'w100');
    expect(result.length).toBeLessThanOrEqual(ANALYZE_SELECTED_TEXT_MAX_LENGTH);
    expect(result).toContain('w100');
    expect(long).toContain(` ${result} `);
  });

  it('keeps the first 500 characters cut back to a blank when the word is not found', () => {
    const result = clampContextWindow(sentence, 'absent');
    expect(result.length).toBeLessThanOrEqual(500);
    expect(sentence.startsWith(result)).toBe(true);
    expect(sentence[result.length]).toBe(' ');
    expect(result.length).toBeGreaterThan(490);
  });

  it('honours a smaller maximum and keeps a word near the end whole', () => {
    const result = clampContextWindow(sentence, 'w198', 40);
    expect(result.length).toBeLessThanOrEqual(40);
    expect(result.endsWith('w199.')).toBe(true);
    expect(result).toContain('w198');
  });

  it('returns a window that fits unchanged', () => {
    expect(clampContextWindow('A short one. And another.', 'short', 500)).toBe('A short one. And another.');
  });
});

describe('clampContextWindow: a selection found by its position', () => {
  const filler = Array.from({ length: 12 }, (_, i) => `Sentence number ${i} is here.`).join(' ');
  const text = `${filler} This is a well-known fact. Nothing follows. The end.`;

  it('finds a hyphenated selection by the tokens offsets', () => {
    const tokens = tokenizeSourceText(text);
    const well = tokens.findIndex((t) => t.value === 'well');
    const { word, span } = describeSelection(tokens, { start: well, length: 2 }, 'value');
    expect(word).toBe('well known');
    // Searching for the joined words alone finds nothing and falls back to the whole text.
    expect(clampContextWindow(text, word, 120).startsWith('Sentence number 0')).toBe(true);
    expect(clampContextWindow(text, word, 500, span)).toBe(
      'Sentence number 11 is here. This is a well-known fact. Nothing follows.',
    );
  });

  it('uses the tapped occurrence rather than the first one', () => {
    const repeated = 'A cat. B dog. C cat here. D end. E last.';
    const tokens = tokenizeSourceText(repeated);
    const second = tokens.findIndex((t, i) => t.value === 'cat' && i > 2);
    const { word, span } = describeSelection(tokens, { start: second, length: 1 }, 'text');
    expect(clampContextWindow(repeated, word)).toBe('A cat. B dog.');
    expect(clampContextWindow(repeated, word, 500, span)).toBe('B dog. C cat here. D end.');
  });

  it('ignores a span that does not fit the text', () => {
    expect(clampContextWindow(FIVE, 'Five', 500, { start: 90, end: 95 })).toBe('Four. Five.');
  });
});
