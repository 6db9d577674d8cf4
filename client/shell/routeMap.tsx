// Builds the router's route tree from the route files under app/: a folder is a path
// segment, a folder in parentheses groups routes without adding to the path, "[name]" is a
// path parameter, "_layout" wraps its folder and "index" is the folder's own screen.
// Every route inside a group is also reachable with the group written in the path
// ("/(public)/login"): that form redirects to the plain one, keeping query and hash.
// A route file given as a loader is fetched when its route is first shown; its route's
// `handle` carries the loader for prefetching (routePreload.ts). Top-level route files named
// as modals are presented over the screen behind them (RouteStack.tsx). Every screen and every
// layout renders inside an error boundary of its own (RouteErrorBoundary.tsx); an address that
// matches no route file shows the app's own not-found screen inside the top-level layout.
import type { ComponentType, ReactNode } from 'react';
import { Navigate, useLocation, type RouteObject } from 'react-router';
import { FirstScreenMark } from './firstScreen';
import { lazyRouteFile, type RouteLoader, type RouteModule } from './lazyRoute';
import type { RoutePreloadHandle } from './routePreload';
import { RouteErrorBoundary } from './RouteErrorBoundary';
import { NotFoundScreen } from './RouteErrorScreen';
import { RouteStack } from './RouteStack';

export type { RouteModule } from './lazyRoute';

/** A route file as the map takes it: its module, or a loader that fetches the module. */
export type RouteSource = RouteModule | RouteLoader;

interface RouteFile {
  Component: ComponentType<{ children?: ReactNode }>;
  handle?: RoutePreloadHandle;
}

interface FolderNode {
  layout?: RouteFile;
  screens: Array<{ name: string; file: RouteFile }>;
  folders: Map<string, FolderNode>;
}

function toRouteFile(source: RouteSource): RouteFile {
  if (typeof source === 'function') {
    const { Component, preload } = lazyRouteFile(source);
    return { Component, handle: { preload } };
  }
  const Screen = source.default;
  return {
    Component: ({ children }) => (
      <>
        <Screen />
        {children}
      </>
    ),
  };
}

function emptyFolder(): FolderNode {
  return { screens: [], folders: new Map() };
}

const isGroup = (segment: string) => /^\(.+\)$/.test(segment);

function toPathSegment(segment: string): string {
  const param = /^\[(.+)\]$/.exec(segment);
  return param ? `:${param[1]}` : segment;
}

/** "(public)/login.tsx" → ["(public)", "login"]; anything that is not a route file → null. */
export function routeSegmentsOf(file: string): string[] | null {
  const match = /^(?:\.\/)?(.+)\.tsx$/.exec(file);
  if (!match || /\.test$/.test(match[1] ?? '')) return null;
  return (match[1] ?? '').split('/');
}

function folderTree(sources: Record<string, RouteSource>): FolderNode {
  const root = emptyFolder();
  for (const [file, source] of Object.entries(sources)) {
    const segments = routeSegmentsOf(file);
    if (!segments) continue;
    const name = segments.pop() as string;
    let folder = root;
    for (const segment of segments) {
      let next = folder.folders.get(segment);
      if (!next) {
        next = emptyFolder();
        folder.folders.set(segment, next);
      }
      folder = next;
    }
    if (name === '_layout') folder.layout = toRouteFile(source);
    else folder.screens.push({ name, file: toRouteFile(source) });
  }
  return root;
}

function joinPath(base: string[], name: string): string {
  return [...base, ...(name === 'index' ? [] : [toPathSegment(name)])].join('/');
}

function RedirectToPlainPath({ to }: { to: string }) {
  const location = useLocation();
  return <Navigate replace to={{ pathname: to, search: location.search, hash: location.hash }} />;
}

interface Built {
  routes: RouteObject[];
  aliases: RouteObject[];
}

/** Children of a folder; `pathBase` is the URL path so far, `groupBase` the same with groups kept. */
function buildFolder(folder: FolderNode, pathBase: string[], groupBase: string[], inGroup: boolean): Built {
  const routes: RouteObject[] = [];
  const aliases: RouteObject[] = [];
  for (const screen of [...folder.screens].sort((a, b) => a.name.localeCompare(b.name))) {
    const { Component: Screen, handle } = screen.file;
    const path = joinPath(pathBase, screen.name);
    const element = (
      <RouteErrorBoundary>
        <Screen>
          <FirstScreenMark />
        </Screen>
      </RouteErrorBoundary>
    );
    routes.push(path === '' ? { index: true, element, handle } : { path, element, handle });
    if (inGroup) {
      aliases.push({ path: joinPath(groupBase, screen.name), element: <RedirectToPlainPath to={`/${path}`} /> });
    }
  }
  for (const [segment, child] of [...folder.folders].sort(([a], [b]) => a.localeCompare(b))) {
    const group = isGroup(segment);
    const built = buildFolder(
      child,
      group ? pathBase : [...pathBase, toPathSegment(segment)],
      [...groupBase, group ? segment : toPathSegment(segment)],
      inGroup || group,
    );
    aliases.push(...built.aliases);
    if (child.layout) {
      const { Component: Layout, handle } = child.layout;
      routes.push({
        element: (
          <RouteErrorBoundary>
            <Layout />
          </RouteErrorBoundary>
        ),
        handle,
        children: built.routes,
      });
    } else {
      routes.push(...built.routes);
    }
  }
  return { routes, aliases };
}

export interface RoutePresentation {
  /** Top-level route files ("share") presented as a modal over the screen behind them. */
  modals?: readonly string[];
}

/** The whole route map, rooted at "/" under the top-level layout. */
export function buildRouteTree(sources: Record<string, RouteSource>, { modals = [] }: RoutePresentation = {}): RouteObject[] {
  const root = folderTree(sources);
  const isModal = (screen: { name: string }) => modals.includes(screen.name);
  const modalFolder: FolderNode = { ...emptyFolder(), screens: root.screens.filter(isModal) };
  root.screens = root.screens.filter((screen) => !isModal(screen));
  const { routes, aliases } = buildFolder(root, [], [], false);
  // An address that names no route file still draws inside the app's frame.
  const notFound: RouteObject = { path: '*', element: <NotFoundScreen /> };
  const screens = [...routes, ...aliases, notFound];
  const modalRoutes = buildFolder(modalFolder, [], [], false).routes;
  // The router matches and draws every route; the stack decides which is drawn where.
  const children =
    modalRoutes.length === 0
      ? screens
      : [{ element: <RouteStack modals={modalRoutes} />, children: [...screens, ...modalRoutes] }];
  if (!root.layout) return [{ path: '/', children }];
  const { Component: RootLayout, handle } = root.layout;
  const element = (
    <RouteErrorBoundary>
      <RootLayout />
    </RouteErrorBoundary>
  );
  return [{ path: '/', element, handle, children }];
}
