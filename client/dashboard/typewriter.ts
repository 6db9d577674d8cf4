// The motivation typewriter's steps: type a phrase, hold it, delete it, move to the next.

export interface TypewriterState {
  index: number;
  length: number;
  phase: 'typing' | 'deleting';
}

export const TYPEWRITER_START: TypewriterState = { index: 0, length: 0, phase: 'typing' };
export const TYPE_MS = 55;
export const DELETE_MS = 28;
export const HOLD_MS = 2600;
export const NEXT_PHRASE_MS = 500;
export const CURSOR = '\u258F';

/** The next step and when it happens; none when a single phrase stands fully typed. */
export function nextTypewriterStep(
  state: TypewriterState,
  phraseLength: number,
  phraseCount: number,
): { delayMs: number; state: TypewriterState } | null {
  if (phraseCount === 0) return null;
  if (state.phase === 'typing') {
    if (state.length < phraseLength) return { delayMs: TYPE_MS, state: { ...state, length: state.length + 1 } };
    return phraseCount > 1 ? { delayMs: HOLD_MS, state: { ...state, phase: 'deleting' } } : null;
  }
  if (state.length > 0) return { delayMs: DELETE_MS, state: { ...state, length: state.length - 1 } };
  return { delayMs: NEXT_PHRASE_MS, state: { index: (state.index + 1) % phraseCount, length: 0, phase: 'typing' } };
}

/** What the line shows: the typed part, the cursor unless a typed phrase waits, in quotes when asked. */
export function typewriterText(phrase: string, state: TypewriterState, quoted: boolean): string {
  const characters = Array.from(phrase);
  const typed = characters.slice(0, state.length).join('');
  const waiting = state.phase === 'typing' && state.length >= characters.length;
  const body = waiting ? typed : `${typed}${CURSOR}`;
  const shown = quoted ? `\u201C${body}\u201D` : body;
  return shown === '' ? ' ' : shown;
}
