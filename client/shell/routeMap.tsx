// Builds the router's route tree from the route files under app/: a folder is a path
// segment, a folder in parentheses groups routes without adding to the path, "[name]" is a
// path parameter, "_layout" wraps its folder and "index" is the folder's own screen.
// Every route inside a group is also reachable with the group written in the path
// ("/(public)/login"): that form redirects to the plain one, keeping query and hash.
import type { ComponentType } from 'react';
import { Navigate, useLocation, type RouteObject } from 'react-router';
import { FirstScreenMark } from './firstScreen';

export interface RouteModule {
  default: ComponentType;
}

interface FolderNode {
  layout?: ComponentType;
  screens: Array<{ name: string; component: ComponentType }>;
  folders: Map<string, FolderNode>;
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

function folderTree(modules: Record<string, RouteModule>): FolderNode {
  const root = emptyFolder();
  for (const [file, module] of Object.entries(modules)) {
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
    if (name === '_layout') folder.layout = module.default;
    else folder.screens.push({ name, component: module.default });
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
    const Screen = screen.component;
    const path = joinPath(pathBase, screen.name);
    const element = (
      <FirstScreenMark>
        <Screen />
      </FirstScreenMark>
    );
    routes.push(path === '' ? { index: true, element } : { path, element });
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
      const Layout = child.layout;
      routes.push({ element: <Layout />, children: built.routes });
    } else {
      routes.push(...built.routes);
    }
  }
  return { routes, aliases };
}

/** The whole route map, rooted at "/" under the top-level layout. */
export function buildRouteTree(modules: Record<string, RouteModule>): RouteObject[] {
  const root = folderTree(modules);
  const { routes, aliases } = buildFolder(root, [], [], false);
  const RootLayout = root.layout;
  const children = [...routes, ...aliases];
  return [RootLayout ? { path: '/', element: <RootLayout />, children } : { path: '/', children }];
}
