import { motion, useAnimationControls } from 'motion/react';
import { createContext, useContext, useEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { useReducedMotion, useWindowSize } from '@/design';
import {
  decidePiece,
  PIECE_DURATION_MS,
  PIECE_EASING,
  PIECE_TRAVEL_SHARE,
  pieceDelayMs,
  startsNewRun,
  type StageState,
} from './puzzleRun';

const StageContext = createContext<StageState>({ epoch: 0, startedAt: 0, ready: true, enabled: false });

export interface PuzzleStageProps {
  ready?: boolean;
  /** Whether the page is the one on show; each time it becomes so, the entrance may replay. */
  focused?: boolean;
  children?: ReactNode;
}

export function PuzzleStage({ ready = true, focused = true, children }: PuzzleStageProps) {
  const reducedMotion = useReducedMotion();
  const [run, setRun] = useState({ epoch: 0, startedAt: 0 });
  const lastBlurAt = useRef<number | null>(null);

  useEffect(() => {
    const now = Date.now();
    if (!focused) {
      lastBlurAt.current = now;
      return;
    }
    if (reducedMotion || !startsNewRun(now, lastBlurAt.current)) return;
    setRun((previous) => ({ epoch: previous.epoch + 1, startedAt: now }));
  }, [focused, reducedMotion]);

  return (
    <StageContext.Provider value={{ ...run, ready, enabled: !reducedMotion }}>{children}</StageContext.Provider>
  );
}

export interface PuzzlePieceProps {
  index: number;
  style?: CSSProperties;
  children?: ReactNode;
}

export function PuzzlePiece({ index, style, children }: PuzzlePieceProps) {
  const stage = useContext(StageContext);
  const { width } = useWindowSize();
  const controls = useAnimationControls();
  const played = useRef(0);
  const from = (index % 2 === 0 ? -1 : 1) * PIECE_TRAVEL_SHARE * width;

  useEffect(() => {
    const show = () => controls.set({ opacity: 1, x: 0 });
    const play = () => {
      played.current = stage.epoch;
      controls.set({ opacity: 0, x: from });
      void controls.start({
        opacity: 1,
        x: 0,
        transition: { duration: PIECE_DURATION_MS / 1000, ease: PIECE_EASING, delay: pieceDelayMs(index) / 1000 },
      });
    };
    const decision = decidePiece(stage, played.current, Date.now());
    if (decision.kind === 'show') {
      if (decision.played) played.current = stage.epoch;
      show();
      return undefined;
    }
    if (decision.kind === 'animate') {
      play();
      return undefined;
    }
    controls.set({ opacity: 0, x: from });
    const timer = setTimeout(play, Math.max(decision.delayMs, 0));
    return () => clearTimeout(timer);
    // `from` follows the window width on purpose left out: a resize must not restart the piece.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the stage's own fields are listed one by one
  }, [stage.epoch, stage.ready, stage.enabled, stage.startedAt, controls, index]);

  return (
    <motion.div data-puzzle-piece={index} animate={controls} style={style}>
      {children}
    </motion.div>
  );
}
