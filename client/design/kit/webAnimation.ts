// Small animations on the browser's own engine (Web Animations and CSS), so the first screens
// need no animation library: the curves below are the named easings and springs the rest of
// the app uses, written as CSS timing functions.

export type BezierPoints = readonly [number, number, number, number];

export const EASE_IN = 'cubic-bezier(0.42, 0, 1, 1)';
export const EASE_OUT = 'cubic-bezier(0, 0, 0.58, 1)';
export const EASE_IN_OUT = 'cubic-bezier(0.42, 0, 0.58, 1)';

export function cubicBezier([x1, y1, x2, y2]: BezierPoints): string {
  return `cubic-bezier(${x1}, ${y1}, ${x2}, ${y2})`;
}

export interface SpringOptions {
  stiffness: number;
  damping: number;
  mass?: number;
}

export interface SpringCurve {
  durationMs: number;
  /** A CSS `linear()` timing function tracing the spring from 0 to 1, overshoot included. */
  easing: string;
}

// A spring from rest counts as settled once it is this close to its target and this slow
// (units per second), checked every SETTLE_STEP_MS, as animation libraries commonly do.
const REST_DELTA = 0.005;
const REST_SPEED = 0.01;
const SETTLE_STEP_MS = 50;
const MAX_SPRING_MS = 10_000;
const SAMPLE_MS = 10;

/** Position and velocity (per second) at time t (seconds) of a spring released from rest at 0 towards 1. */
function springState({ stiffness, damping, mass = 1 }: SpringOptions, t: number): { position: number; velocity: number } {
  const omega = Math.sqrt(stiffness / mass);
  const zeta = damping / (2 * Math.sqrt(stiffness * mass));
  if (zeta < 1) {
    const decay = zeta * omega;
    const omegaD = omega * Math.sqrt(1 - zeta * zeta);
    const envelope = Math.exp(-decay * t);
    const sin = Math.sin(omegaD * t);
    const cos = Math.cos(omegaD * t);
    return {
      position: 1 - envelope * (cos + (decay / omegaD) * sin),
      velocity: envelope * (omega * omega / omegaD) * sin,
    };
  }
  if (zeta === 1) {
    const envelope = Math.exp(-omega * t);
    return { position: 1 - envelope * (1 + omega * t), velocity: envelope * omega * omega * t };
  }
  const root = omega * Math.sqrt(zeta * zeta - 1);
  const slow = zeta * omega - root;
  const fast = zeta * omega + root;
  const a = fast / (fast - slow);
  const b = -slow / (fast - slow);
  return {
    position: 1 - a * Math.exp(-slow * t) - b * Math.exp(-fast * t),
    velocity: a * slow * Math.exp(-slow * t) + b * fast * Math.exp(-fast * t),
  };
}

/** A physical spring as a duration and a CSS easing, for CSS animations and element.animate. */
export function springCurve(options: SpringOptions): SpringCurve {
  let durationMs = 0;
  for (; durationMs < MAX_SPRING_MS; durationMs += SETTLE_STEP_MS) {
    const { position, velocity } = springState(options, durationMs / 1000);
    if (Math.abs(1 - position) <= REST_DELTA && Math.abs(velocity) <= REST_SPEED) break;
  }
  const count = Math.max(Math.round(durationMs / SAMPLE_MS), 2);
  const points: string[] = [];
  for (let i = 0; i < count; i += 1) {
    const progress = i / (count - 1);
    const value = progress === 1 ? 1 : springState(options, (progress * durationMs) / 1000).position;
    points.push(String(Math.round(value * 10_000) / 10_000));
  }
  return { durationMs, easing: `linear(${points.join(', ')})` };
}

/**
 * Plays keyframes on an element and settles true once they finish, false if they were cancelled.
 * Where the engine has no Web Animations (a test document), it settles true at once: the caller
 * goes straight to the end state.
 */
export function playKeyframes(element: Element, keyframes: Keyframe[], options: KeyframeAnimationOptions): Promise<boolean> {
  if (typeof element.animate !== 'function') return Promise.resolve(true);
  return element.animate(keyframes, options).finished.then(
    () => true,
    () => false,
  );
}

/** A property of a keyframe as CSS writes it ("backgroundColor" → "background-color"). */
function cssProperty(name: string): string {
  return name.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`);
}

const KEYFRAME_OPTIONS = new Set(['offset', 'computedOffset', 'easing', 'composite']);

/**
 * Stops `animation` without a jump: its element eases from where the animation had it to the
 * element's own style over `durationMs`, as a loop that stops (a pulse, a throb) comes to rest.
 */
export function settleAnimation(animation: Animation, durationMs: number, easing = EASE_OUT): void {
  const effect = animation.effect;
  const element = effect instanceof KeyframeEffect ? effect.target : null;
  if (!(effect instanceof KeyframeEffect) || !element?.isConnected) {
    animation.cancel();
    return;
  }
  const properties = [...new Set(effect.getKeyframes().flatMap((keyframe) => Object.keys(keyframe)))].filter(
    (name) => !KEYFRAME_OPTIONS.has(name),
  );
  const valuesOf = (style: CSSStyleDeclaration) =>
    Object.fromEntries(properties.map((name) => [name, style.getPropertyValue(cssProperty(name))]));
  const from = valuesOf(getComputedStyle(element));
  animation.cancel();
  const to = valuesOf(getComputedStyle(element));
  element.animate([from, to], { duration: durationMs, easing });
}

/** Stops every animation on the element; it shows its own style again. */
export function cancelAnimations(element: Element | null) {
  if (!element || typeof element.getAnimations !== 'function') return;
  for (const animation of element.getAnimations()) animation.cancel();
}

/** Whether an animation of the document is on its way to an end: running (or waiting out its delay) and not looping forever. */
function isEnding(animation: Animation): boolean {
  if (animation.playState !== 'running') return false;
  const end = animation.effect?.getComputedTiming().endTime;
  return typeof end === 'number' && Number.isFinite(end);
}

/**
 * Calls back once no animation of the document is on its way to an end any more; endless loops
 * (a pulse, a spinner) do not count. The document is looked at in the next frame, so what the
 * current render starts is waited for too, and again after each wait, for what started meanwhile.
 * Answers a function that cancels the wait.
 */
export function afterRunningAnimations(callback: () => void): () => void {
  let cancelled = false;
  let frame = 0;
  const check = () => {
    if (cancelled) return;
    const running = typeof document.getAnimations === 'function' ? document.getAnimations().filter(isEnding) : [];
    if (running.length === 0) {
      callback();
      return;
    }
    // A cancelled animation rejects its promise: it has ended all the same.
    void Promise.allSettled(running.map((animation) => animation.finished)).then(() => {
      if (!cancelled) frame = requestAnimationFrame(check);
    });
  };
  frame = requestAnimationFrame(check);
  return () => {
    cancelled = true;
    cancelAnimationFrame(frame);
  };
}
