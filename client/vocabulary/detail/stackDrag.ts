/** A touch must move this far vertically before the stack takes the gesture. */
export const DRAG_SLOP = 5;
/** How far the front card follows the pointer, up or down. */
export const DRAG_LIMIT = 34;
export const STEP_DISTANCE = 20;
/** Release speed (px per ms) that steps a touch drag whatever its distance. */
export const STEP_SPEED = 0.35;
/** Only the moves of this last stretch of time count for the release speed. */
const SPEED_WINDOW_MS = 100;

/**
 * The spring that brings the front card back: tension 90 and friction 7 on the classic
 * tension/friction scale, converted to stiffness and damping (mass 1).
 */
export const SPRING_BACK = { type: 'spring', stiffness: (90 - 30) * 3.62 + 194, damping: (7 - 8) * 3 + 25, mass: 1 } as const;

export type DragPointer = 'touch' | 'mouse';

export function clampDrag(distance: number): number {
  return Math.max(-DRAG_LIMIT, Math.min(DRAG_LIMIT, distance));
}

/**
 * The step a released drag asks for, by its distance and speed (down positive): a touch also
 * steps on a fast flick, the mouse only by distance.
 */
export function releaseStep(distance: number, speed: number, pointer: DragPointer): 'up' | 'down' | null {
  const flicks = pointer === 'touch';
  if (distance > STEP_DISTANCE || (flicks && speed > STEP_SPEED)) return 'down';
  if (distance < -STEP_DISTANCE || (flicks && speed < -STEP_SPEED)) return 'up';
  return null;
}

/** Follows a pointer's vertical position and tells its speed over the last moments. */
export function createSpeedTracker() {
  let samples: Array<{ time: number; y: number }> = [];
  return {
    add(time: number, y: number) {
      samples.push({ time, y });
      samples = samples.filter((sample) => time - sample.time <= SPEED_WINDOW_MS);
    },
    speed(): number {
      const first = samples[0];
      const last = samples[samples.length - 1];
      if (!first || !last || last.time <= first.time) return 0;
      return (last.y - first.y) / (last.time - first.time);
    },
  };
}
