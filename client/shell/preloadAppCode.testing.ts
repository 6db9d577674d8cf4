// Test support: fetches every lazily loaded route file up front, so that a test sees a route as
// soon as it is routed to instead of waiting for its modules to be transformed and loaded.
import type { RouteObject } from 'react-router';
import type { RoutePreloadHandle } from './routePreload';

export async function preloadAppCode(routes: RouteObject[]): Promise<void> {
  const loads: Array<Promise<unknown>> = [import('./ProtectedShell')];
  const visit = (list: RouteObject[]) => {
    for (const route of list) {
      const handle = route.handle as Partial<RoutePreloadHandle> | undefined;
      if (handle?.preload) loads.push(handle.preload());
      if (route.children) visit(route.children);
    }
  };
  visit(routes);
  await Promise.all(loads);
}
