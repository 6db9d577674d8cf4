import { describe, expect, it } from 'vitest';
import { HANGMAN_COUNTER_LENGTH, hangmanStateAt, nextHangmanChange, nextHangmanCounter } from './hangman';
import { mainButtonLabelWidth, splitLinkRow } from './linkRow';
import { rollingWordBox } from './RollingWord';
import { signInErrorMessage } from './signInError';
import { specimensForLocale } from './specimens';

describe('specimensForLocale', () => {
  it.each([
    ['en', 'serendipity'],
    ['pt-BR', 'saudade'],
    ['DE', 'Fernweh'],
    ['ru', 'почемучка'],
    ['tr', 'serendipity'],
    ['ja', 'serendipity'],
    ['zh', 'serendipity'],
    ['', 'serendipity'],
  ])('%j opens with %s', (locale, first) => {
    const specimens = specimensForLocale(locale);
    expect(specimens).toHaveLength(3);
    expect(specimens[0]?.word).toBe(first);
  });
});

describe('hangman', () => {
  it.each([
    [0, { revealedLetters: 0, figureParts: 0, complete: false }],
    [1, { revealedLetters: 1, figureParts: 0, complete: false }],
    [2, { revealedLetters: 1, figureParts: 1, complete: false }],
    [5, { revealedLetters: 3, figureParts: 2, complete: false }],
    [9, { revealedLetters: 6, figureParts: 3, complete: true }],
    [11, { revealedLetters: 6, figureParts: 3, complete: true }],
  ])('after %i ticks', (counter, expected) => {
    expect(hangmanStateAt(counter)).toEqual(expected);
  });

  it('holds the finished drawing for three ticks and the empty one for one', () => {
    const states: boolean[] = [];
    let counter = 0;
    for (let tick = 0; tick < HANGMAN_COUNTER_LENGTH; tick += 1) {
      states.push(hangmanStateAt(counter).complete);
      counter = nextHangmanCounter(counter);
    }
    expect(counter).toBe(0);
    expect(states.filter(Boolean)).toHaveLength(3);
    expect(states.filter((_, i) => hangmanStateAt(i).revealedLetters === 0)).toHaveLength(1);
  });

  it('waits from one change of the drawing to the next: the finished drawing three ticks, every other step one', () => {
    const waits: Array<[number, number]> = [];
    let counter = 0;
    do {
      const next = nextHangmanChange(counter);
      waits.push([counter, next.ticks]);
      counter = next.counter;
    } while (counter !== 0);
    expect(waits).toEqual([[0, 1], [1, 1], [2, 1], [3, 1], [4, 1], [5, 1], [6, 1], [7, 1], [8, 1], [9, 3]]);
  });
});

describe('link row', () => {
  it.each([
    [330, 'AB', 'CD', { question: 150, action: 150 }],
    [130, 'DON’T HAVE AN ACCOUNT?', 'CREATE ACCOUNT', { question: 61, action: 38 }],
    [20, 'A', 'B', { question: 1, action: 1 }],
  ])('a %i-wide row', (width, question, action, expected) => {
    expect(splitLinkRow(width, question, action)).toEqual(expected);
  });

  it('fits the main label inside the button padding', () => {
    expect(mainButtonLabelWidth(300)).toBe(260);
    expect(mainButtonLabelWidth(10)).toBe(1);
  });
});

describe('signInErrorMessage', () => {
  const errors = (key: string, options?: Record<string, unknown>) =>
    ({ unreachable: 'Cannot reach Quillo.', 'auth.locked': `Locked for ${String(options?.minutes)} min` })[key] ?? options?.defaultValue;
  const authTexts = (key: string) => `auth:${key}`;

  it.each([
    ['a network failure', new TypeError('Failed to fetch'), 'login', 'Cannot reach Quillo.'],
    ['a known error code', { error: { errorCode: 'auth.locked', params: { minutes: 5 } } }, 'login', 'Locked for 5 min'],
    ['a provider refusal on sign-in', new Error('access_denied'), 'login', 'auth:errors.loginFailed'],
    ['a provider refusal on registration', new Error('access_denied'), 'register', 'auth:errors.registerFailed'],
    ['a message without a code', { message: 'boom' }, 'register', 'auth:errors.registerFailed'],
  ] as const)('%s', (_name, error, form, expected) => {
    expect(signInErrorMessage(error, form, errors, authTexts)).toBe(expected);
  });
});

describe('rollingWordBox', () => {
  it.each([
    [['See', 'Save', 'Stick'], { fontSize: 31, lineHeight: 44 }, { width: Math.ceil(5 * 31 * 0.6) + 2, height: 44 }],
    [['見る', '見つける'], { fontSize: 20 }, { width: 4 * 20 + 2, height: 26 }],
    [['ab'], undefined, { width: Math.ceil(2 * 14 * 0.6) + 2, height: Math.ceil(1.3 * 14) }],
  ])('%j', (words, style, expected) => {
    expect(rollingWordBox(words, style)).toEqual(expected);
  });
});
