import { useEffect, useState } from 'react';
import { useReducedMotion, useTheme } from '@/design';
import { useDecorativeLoops } from '@/hooks/usePageActivity';
import { HANGMAN_STEPS, HANGMAN_TICK_MS, HANGMAN_WORD, hangmanStateAt, nextHangmanChange } from './hangman';

const DRAWING = { width: 190, height: 150 };
const CELL = { width: 30, height: 42, border: 3, gap: 8 };
const ROW_GAP = 14;
// The drawing's own size, fixed: a step lays out and paints inside it and nowhere else.
const BOX = {
  width: Math.max(DRAWING.width, HANGMAN_WORD.length * CELL.width + (HANGMAN_WORD.length - 1) * CELL.gap),
  height: DRAWING.height + ROW_GAP + CELL.height + CELL.border,
};

/** The product's name guessed letter by letter under a gallows, over and over. */
export function HangmanWordmark() {
  const theme = useTheme();
  const reduceMotion = useReducedMotion();
  const running = useDecorativeLoops() && !reduceMotion;
  const [counter, setCounter] = useState(0);

  // One wait per change of the drawing: the finished one stands for three ticks in one go. A
  // paused drawing keeps its step and goes on from it.
  useEffect(() => {
    if (!running) return undefined;
    const next = nextHangmanChange(counter);
    const timer = setTimeout(() => setCounter(next.counter), next.ticks * HANGMAN_TICK_MS);
    return () => clearTimeout(timer);
  }, [running, counter]);

  const { revealedLetters, figureParts, complete } = hangmanStateAt(reduceMotion ? HANGMAN_STEPS.length : counter);
  const faint = theme.colors.inkFaint;
  const muted = theme.colors.inkMuted;
  const figure = { stroke: muted, strokeWidth: 3, strokeLinecap: 'round' as const, fill: 'none' };
  const beam = { stroke: faint, strokeWidth: 5, strokeLinecap: 'round' as const };

  return (
    <div
      data-testid="hangman"
      data-revealed={revealedLetters}
      data-parts={figureParts}
      data-complete={complete}
      style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', ...BOX, contain: 'strict' }}
    >
      <svg width={DRAWING.width} height={DRAWING.height} viewBox="0 0 200 150" aria-hidden>
        <line x1={20} y1={142} x2={120} y2={142} {...beam} />
        <line x1={52} y1={142} x2={52} y2={18} {...beam} />
        <line x1={52} y1={18} x2={132} y2={18} {...beam} />
        <line x1={132} y1={18} x2={132} y2={38} stroke={faint} strokeWidth={3} strokeLinecap="round" />
        {figureParts >= 1 ? <circle cx={132} cy={50} r={11} {...figure} /> : null}
        {figureParts >= 2 ? <line x1={132} y1={61} x2={132} y2={98} {...figure} /> : null}
        {figureParts >= 3 ? (
          <>
            <line x1={132} y1={70} x2={115} y2={86} {...figure} />
            <line x1={132} y1={70} x2={149} y2={86} {...figure} />
          </>
        ) : null}
      </svg>
      <div style={{ display: 'flex', gap: CELL.gap, marginTop: ROW_GAP }} aria-label={HANGMAN_WORD} role="img">
        {Array.from(HANGMAN_WORD).map((letter, i) => {
          const revealed = i < revealedLetters;
          return (
            <span
              key={i}
              aria-hidden
              style={{
                width: CELL.width,
                height: CELL.height,
                display: 'flex',
                alignItems: 'flex-end',
                justifyContent: 'center',
                borderBottom: `${CELL.border}px solid ${revealed ? muted : faint}`,
                fontFamily: theme.fonts.base,
                fontSize: 21,
                fontWeight: 900,
                color: complete ? theme.colors.warning : theme.colors.ink,
              }}
            >
              {revealed ? letter : ''}
            </span>
          );
        })}
      </div>
    </div>
  );
}
