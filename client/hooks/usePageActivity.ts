import { useEffect, useRef, useSyncExternalStore } from 'react';

/** After this long without focus, decorative loops rest until the window is focused again. */
export const UNFOCUSED_REST_MS = 30_000;

/**
 * Whether the page is shown, and whether its decorative loops may run. A hidden page (a window
 * closed to the tray, minimised, or the capture panel waiting hidden) runs neither; a visible
 * window left unfocused for a while keeps its data fresh but lets its decoration rest.
 */
interface Activity {
  visible: boolean;
  resting: boolean;
}

const listeners = new Set<() => void>();
let activity: Activity = { visible: true, resting: false };
let restTimer: ReturnType<typeof setTimeout> | undefined;

function pageVisible(): boolean {
  return typeof document === 'undefined' || document.visibilityState !== 'hidden';
}

function publish(next: Activity) {
  if (next.visible === activity.visible && next.resting === activity.resting) return;
  activity = next;
  listeners.forEach((listener) => listener());
}

function clearRestTimer() {
  if (restTimer !== undefined) clearTimeout(restTimer);
  restTimer = undefined;
}

function onVisibilityChange() {
  clearRestTimer();
  // Coming back into view counts as attention; going out of view needs no timer at all.
  publish({ visible: pageVisible(), resting: false });
}

function onFocus() {
  clearRestTimer();
  publish({ visible: pageVisible(), resting: false });
}

function onBlur() {
  clearRestTimer();
  if (!pageVisible()) return;
  restTimer = setTimeout(() => {
    restTimer = undefined;
    publish({ visible: pageVisible(), resting: true });
  }, UNFOCUSED_REST_MS);
}

function subscribe(listener: () => void) {
  if (listeners.size === 0) {
    activity = { visible: pageVisible(), resting: false };
    document.addEventListener('visibilitychange', onVisibilityChange);
    window.addEventListener('focus', onFocus);
    window.addEventListener('blur', onBlur);
  }
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
    if (listeners.size > 0) return;
    clearRestTimer();
    document.removeEventListener('visibilitychange', onVisibilityChange);
    window.removeEventListener('focus', onFocus);
    window.removeEventListener('blur', onBlur);
  };
}

const visibleSnapshot = () => (listeners.size > 0 ? activity.visible : pageVisible());
const loopsSnapshot = () => (listeners.size > 0 ? activity.visible && !activity.resting : pageVisible());
const serverSnapshot = () => true;

/** True while the page is shown: polls and live data run only then. */
export function usePageVisible(): boolean {
  return useSyncExternalStore(subscribe, visibleSnapshot, serverSnapshot);
}

/** True while decorative loops (rolling words, pulses, rotations) may run. */
export function useDecorativeLoops(): boolean {
  return useSyncExternalStore(subscribe, loopsSnapshot, serverSnapshot);
}

/**
 * Calls `tick` every `periodMs` while `enabled` and decorative loops may run. A paused loop keeps
 * its state, so it resumes where it was.
 */
export function useLoopInterval(tick: () => void, periodMs: number, enabled = true) {
  const running = useDecorativeLoops() && enabled;
  const latest = useRef(tick);
  useEffect(() => {
    latest.current = tick;
  });
  useEffect(() => {
    if (!running) return undefined;
    const timer = setInterval(() => latest.current(), periodMs);
    return () => clearInterval(timer);
  }, [running, periodMs]);
}
