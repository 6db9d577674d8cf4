import { buildRouteTree, type RouteModule } from './routeMap';

const ROUTE_FILES = import.meta.glob<RouteModule>(['../app/**/*.tsx', '!../app/**/*.test.tsx'], { eager: true });

/** The route map of the app's route files. */
export const APP_ROUTES = buildRouteTree(
  Object.fromEntries(Object.entries(ROUTE_FILES).map(([file, module]) => [file.replace(/^\.\.\/app\//, ''), module])),
);
