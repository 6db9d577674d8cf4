// The rules of the Hangman game, apart from its drawing.
import { collatorIn, lowerCaseIn } from '@/services/localeTag';

export const DEFAULT_WRONG_GUESS_LIMIT = 4;
export const MAX_HINTS = 3;

const isLetter = (character: string) => /^\p{L}$/u.test(character);

/** The answer lower-cased in the item's own language (Turkish "I" is "ı", not "i"). */
export function hangmanAnswer(correctAnswer: string | undefined, language: string | undefined): string {
  if (!correctAnswer) return '';
  return lowerCaseIn(correctAnswer, language);
}

/** The answer's letters in order, repeats kept; blanks, hyphens and the like dropped. */
export function answerLetters(answer: string): string[] {
  return [...answer].filter(isLetter);
}

/** The keys offered: the answer's letters and a few decoys from the definition, in the locale's order. */
export function keyboardLetters(answer: string, definition: string, language: string | undefined): string[] {
  const letters = answerLetters(answer);
  const distinct = [...new Set(letters)];
  const decoyLimit = Math.max(6, letters.length);
  const decoys: string[] = [];
  for (const character of lowerCaseIn(definition, language)) {
    if (decoys.length >= decoyLimit) break;
    if (isLetter(character) && !distinct.includes(character) && !decoys.includes(character)) decoys.push(character);
  }
  const collator = collatorIn(language);
  return [...new Set([...distinct, ...decoys])].sort(collator.compare);
}

/** Three rows of ceil(n / 3) keys; empty rows dropped. */
export function keyRows(keys: readonly string[]): string[][] {
  const width = Math.ceil(keys.length / 3);
  if (width === 0) return [];
  return [0, 1, 2].map((row) => keys.slice(row * width, (row + 1) * width)).filter((row) => row.length > 0);
}

export function hintLimit(correctAnswer: string | undefined): number {
  return Math.min(MAX_HINTS, correctAnswer?.length ?? 0);
}

/**
 * Letters revealed by `hintCount` hints: the answer's first characters in order, skipping
 * anything that is not a letter, stopping while one distinct letter is still missing, so a
 * hint never finishes the word.
 */
export function lettersAfterHints(answer: string, guessed: readonly string[], hintCount: number): string[] {
  const next = [...guessed];
  const distinct = new Set(answerLetters(answer));
  const missing = () => [...distinct].filter((letter) => !next.includes(letter)).length;
  for (const character of [...answer].slice(0, hintCount)) {
    if (missing() <= 1) break;
    if (isLetter(character) && !next.includes(character)) next.push(character);
  }
  return next;
}

export interface HangmanStatus {
  wrongGuesses: string[];
  solved: boolean;
  hanged: boolean;
  guessesLeft: number;
}

export function hangmanStatus(answer: string, guessed: readonly string[], limit: number): HangmanStatus {
  const letters = answerLetters(answer);
  const wrongGuesses = guessed.filter((letter) => !letters.includes(letter));
  const solved = letters.length > 0 && letters.every((letter) => guessed.includes(letter));
  return {
    wrongGuesses,
    solved,
    hanged: wrongGuesses.length >= limit,
    guessesLeft: Math.max(limit - wrongGuesses.length, 0),
  };
}
