export const HANGMAN_WORD = 'QUILLO';

/** L reveals the next letter of the word, H draws the next part of the figure. */
export const HANGMAN_STEPS = ['L', 'H', 'L', 'L', 'H', 'L', 'H', 'L', 'L'] as const;

/** The counter runs 0..11 and wraps, so the finished drawing stays three ticks, the empty one one. */
export const HANGMAN_COUNTER_LENGTH = 12;
export const HANGMAN_TICK_MS = 650;

export interface HangmanState {
  revealedLetters: number;
  figureParts: number;
  complete: boolean;
}

export function hangmanStateAt(counter: number): HangmanState {
  const shown = HANGMAN_STEPS.slice(0, Math.max(0, Math.min(counter, HANGMAN_STEPS.length)));
  const revealedLetters = shown.filter((step) => step === 'L').length;
  return {
    revealedLetters,
    figureParts: shown.length - revealedLetters,
    complete: revealedLetters === HANGMAN_WORD.length,
  };
}

export function nextHangmanCounter(counter: number): number {
  return (counter + 1) % HANGMAN_COUNTER_LENGTH;
}

/** The next counter at which the drawing changes, and how many ticks away it is. */
export function nextHangmanChange(counter: number): { counter: number; ticks: number } {
  const shown = hangmanStateAt(counter);
  let next = counter;
  let ticks = 0;
  do {
    next = nextHangmanCounter(next);
    ticks += 1;
    const state = hangmanStateAt(next);
    if (state.revealedLetters !== shown.revealedLetters || state.figureParts !== shown.figureParts) break;
  } while (ticks < HANGMAN_COUNTER_LENGTH);
  return { counter: next, ticks };
}
