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
  return Promise.all(matches.map((match) => preloadOf(match.route)?.())).then(
    () => undefined,
    () => undefined,
  );
}

/**
 * Prefetches the paths' code once the window's first screen is drawn and the page has nothing
 * else to do, so it never competes with that screen; answers the cancel.
 */
export function preloadRoutesWhenIdle(paths: readonly string[]): () => void {
  let cancelled = false;
  let cancelWait: () => void = () => undefined;
  const run = () => {
    for (const path of paths) void preloadRoute(path);
  };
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

/** Handlers for a control that leads to `path`: its code is fetched as soon as the pointer or focus is on it. */
export function preloadOnIntent(path: string): { onPointerEnter: () => void; onFocus: () => void } {
  const preload = () => void preloadRoute(path);
  return { onPointerEnter: preload, onFocus: preload };
}
