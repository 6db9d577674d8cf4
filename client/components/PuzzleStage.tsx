import { createContext, useContext, useEffect, useLayoutEffect, useMemo, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { cancelAnimations, cubicBezier, playKeyframes, useReducedMotion, useWindowSize } from '@/design';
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

  // A stage re-renders with its children (a list on every scroll frame): a new value each time
  // would make React look through the whole subtree for pieces.
  const stage = useMemo(() => ({ ...run, ready, enabled: !reducedMotion }), [run, ready, reducedMotion]);
  return <StageContext.Provider value={stage}>{children}</StageContext.Provider>;
}

export interface PuzzlePieceProps {
  index: number;
  style?: CSSProperties;
  children?: ReactNode;
}

/** Back to the piece's own style, at rest. */
function show(node: HTMLElement) {
  cancelAnimations(node);
  node.style.opacity = '';
  node.style.transform = '';
}

export function PuzzlePiece({ index, style, children }: PuzzlePieceProps) {
  const stage = useContext(StageContext);
  const { width } = useWindowSize();
  const element = useRef<HTMLDivElement>(null);
  const played = useRef(0);
  // Whether this piece was ever hidden or set moving: one that never was has nothing to undo.
  // Rows mount by the dozen long after the entrance (a search, a scroll), and undoing means
  // asking the engine for the node's animations, which brings its style up to date each time.
  const moved = useRef(false);
  const from = (index % 2 === 0 ? -1 : 1) * PIECE_TRAVEL_SHARE * width;

  // Before paint, so a piece about to slide in never shows at rest first.
  useLayoutEffect(() => {
    const node = element.current;
    if (!node) return undefined;
    // Waiting for the data is the animation's own delay, in which it holds the piece out of sight:
    // the piece counts as moving from the start, for whoever waits for the page to settle.
    const play = (waitMs: number) => {
      moved.current = true;
      show(node);
      void playKeyframes(
        node,
        [
          { opacity: 0, transform: `translateX(${from}px)` },
          { opacity: 1, transform: 'none' },
        ],
        { duration: PIECE_DURATION_MS, easing: cubicBezier(PIECE_EASING), delay: waitMs + pieceDelayMs(index), fill: 'backwards' },
      );
    };
    const decision = decidePiece(stage, played.current, Date.now());
    if (decision.kind === 'show') {
      if (decision.played) played.current = stage.epoch;
      if (moved.current) show(node);
      moved.current = false;
      return undefined;
    }
    if (decision.kind === 'animate') {
      played.current = stage.epoch;
      play(0);
      return undefined;
    }
    play(Math.max(decision.delayMs, 0));
    return undefined;
    // `from` follows the window width on purpose left out: a resize must not restart the piece.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the stage's own fields are listed one by one
  }, [stage.epoch, stage.ready, stage.enabled, stage.startedAt, index]);

  return (
    <div ref={element} data-puzzle-piece={index} style={style}>
      {children}
    </div>
  );
}
