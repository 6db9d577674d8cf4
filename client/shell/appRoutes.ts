import { buildRouteTree, type RouteModule } from './routeMap';
import { registerPreloadableRoutes } from './routePreload';

// The root layout draws every window's first frame, so it comes with the entry. Every other
// route file is fetched when its route is first shown or prefetched: each screen area is a
// chunk of its own, and a window loads only what its first screen needs.
const ROOT_LAYOUT = import.meta.glob<RouteModule>('../app/_layout.tsx', { eager: true });
const ROUTE_FILES = import.meta.glob<RouteModule>(['../app/**/*.tsx', '!../app/**/*.test.tsx', '!../app/_layout.tsx']);

const relative = (file: string) => file.replace(/^\.\.\/app\//, '');

// Opened over the screen the learner is on, which stays as it was behind it.
const MODAL_ROUTES = ['share'];

/** The route map of the app's route files. */
export const APP_ROUTES = buildRouteTree(
  Object.fromEntries(
    [...Object.entries(ROOT_LAYOUT), ...Object.entries(ROUTE_FILES)].map(([file, source]) => [relative(file), source]),
  ),
  { modals: MODAL_ROUTES },
);

registerPreloadableRoutes(APP_ROUTES);
