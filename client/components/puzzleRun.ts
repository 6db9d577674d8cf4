/** Timing of the tab pages' entrance: pieces slide in from alternating sides. */
export const REPLAY_GUARD_MS = 400;
export const LATE_PIECE_MS = 700;
export const NOT_READY_START_MS = 900;
export const PIECE_DURATION_MS = 260;
export const PIECE_STAGGER_MS = 45;
export const PIECE_MAX_STAGGER_INDEX = 7;
export const PIECE_TRAVEL_SHARE = 0.55;
export const PIECE_EASING = [0.16, 1, 0.3, 1] as const;

export interface StageState {
  epoch: number;
  startedAt: number;
  ready: boolean;
  enabled: boolean;
}

export type PieceDecision =
  | { kind: 'show'; played: boolean }
  | { kind: 'animate' }
  | { kind: 'wait'; delayMs: number };

export function pieceDelayMs(index: number): number {
  return PIECE_STAGGER_MS * Math.min(Math.max(index, 0), PIECE_MAX_STAGGER_INDEX);
}

/** A quick switch away and back does not replay the entrance. */
export function startsNewRun(now: number, lastBlurAt: number | null): boolean {
  return lastBlurAt === null || now - lastBlurAt >= REPLAY_GUARD_MS;
}

export function decidePiece(stage: StageState, playedEpoch: number, now: number): PieceDecision {
  if (!stage.enabled || stage.epoch === 0 || playedEpoch === stage.epoch) return { kind: 'show', played: false };
  const elapsed = now - stage.startedAt;
  if (elapsed > LATE_PIECE_MS) return { kind: 'show', played: true };
  if (stage.ready) return { kind: 'animate' };
  return { kind: 'wait', delayMs: NOT_READY_START_MS - elapsed };
}
