import { loadLaterTexts } from '@/i18n';
import { buildRouteTree, type RouteModule, type RouteSource } from './routeMap';
import { registerPreloadableRoutes } from './routePreload';

// The root layout draws every window's first frame, so it comes with the entry. Every other
// route file is fetched when its route is first shown or prefetched: each screen area is a
// chunk of its own, and a window loads only what its first screen needs.
const ROOT_LAYOUT = import.meta.glob<RouteModule>('../app/_layout.tsx', { eager: true });
const ROUTE_FILES = import.meta.glob<RouteModule>(['../app/**/*.tsx', '!../app/**/*.test.tsx', '!../app/_layout.tsx']);

const relative = (file: string) => file.replace(/^\.\.\/app\//, '');

// The windows' first screens and the layouts around them draw with the first message tables;
// every other route file brings the rest of the texts with its code.
const FIRST_SCREEN_FILES = new Set([
  '(protected)/_layout.tsx',
  '(protected)/index.tsx',
  '(public)/_layout.tsx',
  '(public)/login.tsx',
  'callback.tsx',
  'capture.tsx',
]);

function withLaterTexts(file: string, load: () => Promise<RouteModule>): RouteSource {
  if (FIRST_SCREEN_FILES.has(file)) return load;
  return async () => (await Promise.all([load(), loadLaterTexts()]))[0];
}

// Opened over the screen the learner is on, which stays as it was behind it.
const MODAL_ROUTES = ['share'];

/** The route map of the app's route files. */
export const APP_ROUTES = buildRouteTree(
  Object.fromEntries(
    [
      ...Object.entries(ROOT_LAYOUT).map(([file, module]) => [relative(file), module] as const),
      ...Object.entries(ROUTE_FILES).map(([file, load]) => [relative(file), withLaterTexts(relative(file), load)] as const),
    ],
  ),
  { modals: MODAL_ROUTES },
);

registerPreloadableRoutes(APP_ROUTES);
