import { matchRoutes, type RouteObject } from 'react-router';
import { firstScreenShown } from './firstScreen';

/** What a lazily loaded route carries in its `handle`. */
export interface RoutePreloadHandle {
  preload: () => Promise<unknown>;
}

/** WebKit has no idle callback: prefetch this long after the first screen instead. */
const IDLE_FALLBACK_MS = 300;

let routeTree: RouteObject[] = [];

export function registerPreloadableRoutes(routes: RouteObject[]): void {
  routeTree = routes;
}

function preloadOf(route: RouteObject): RoutePreloadHandle['preload'] | undefined {
  const handle = route.handle as Partial<RoutePreloadHandle> | undefined;
  return typeof handle?.preload === 'function' ? handle.preload : undefined;
}

/**
 * Fetches the code of every route file that shows `path`, so that going there draws at once.
 * A failure is left for the route itself to show when it is visited.
 */
export function preloadRoute(path: string): Promise<void> {
  const matches = matchRoutes(routeTree, path) ?? [];
  const loads: Promise<unknown>[] = [];
  for (const match of matches) {
    const preload = preloadOf(match.route);
    if (preload) loads.push(preload());
  }
  return Promise.all(loads).then(
    () => undefined,
    () => undefined,
  );
}

/**
 * Runs `run` once the window's first screen is drawn and the page has nothing else to do, so a
 * prefetch never competes with that screen; answers the cancel.
 */
export function whenIdleAfterFirstScreen(run: () => void): () => void {
  let cancelled = false;
  let cancelWait: () => void = () => undefined;
  void firstScreenShown().then(() => {
    if (cancelled) return;
    if (typeof window.requestIdleCallback === 'function') {
      const id = window.requestIdleCallback(run);
      cancelWait = () => window.cancelIdleCallback(id);
    } else {
      const id = window.setTimeout(run, IDLE_FALLBACK_MS);
      cancelWait = () => window.clearTimeout(id);
    }
  });
  return () => {
    cancelled = true;
    cancelWait();
  };
}

/** Prefetches the paths' code once the window's first screen is drawn and the page is idle. */
export function preloadRoutesWhenIdle(paths: readonly string[]): () => void {
  return whenIdleAfterFirstScreen(() => {
    for (const path of paths) void preloadRoute(path);
  });
}

/** Handlers for a control that leads to `path`: its code is fetched as soon as the pointer or focus is on it. */
export function preloadOnIntent(path: string): { onPointerEnter: () => void; onFocus: () => void } {
  const preload = () => void preloadRoute(path);
  return { onPointerEnter: preload, onFocus: preload };
}
