// What a window fetches before its first screen, read from the production build's import graph
// (Vite's manifest): the entry and what it imports, the route files of the window's first screen,
// the message tables of the shown language and of English, and every chunk a counted module
// fetches with a dynamic import that is not known to wait for later (see windows.mts), which is
// how a lazily loaded view that its route draws at once is counted whether or not it happens to
// arrive before the first frame. Sizes are brotli bytes at the host's own setting.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

/** One chunk of the manifest, keyed by its source (entries) or by `_name-hash.js` (shared chunks). */
export interface ManifestChunk {
  file: string;
  name?: string;
  src?: string;
  isEntry?: boolean;
  imports?: string[];
  dynamicImports?: string[];
  css?: string[];
}

export type Manifest = Readonly<Record<string, ManifestChunk>>;

export interface WindowKind {
  name: string;
  /** The route files its first screen renders, as the manifest keys them ("app/capture.tsx"). */
  routes: readonly string[];
}

/** A dynamic import that is not fetched before a first screen, and why (for the reader of the list). */
export type Deferred = Readonly<Record<string, string>>;

export interface LoadedFile {
  file: string;
  bytes: number;
  /** How the file came in: the chain of manifest keys from the start of the window. */
  via: string[];
}

export interface FirstLoad {
  window: string;
  files: LoadedFile[];
  total: number;
  /** The dynamic imports counted as loaded at once, as the manifest keys them. */
  atOnce: string[];
}

export const ROUTE_FILE = /^app\//;
export const MESSAGE_TABLE = /^virtual:message-tables\/([^/]+)\/(first|later)$/;
export const FALLBACK_LANGUAGE = 'en';

export function readManifest(dist: string): Manifest {
  return JSON.parse(readFileSync(join(dist, '.vite', 'manifest.json'), 'utf8')) as Manifest;
}

/** Brotli bytes of a built file, compressed as the host's embedded-files generator does. */
export function brotliSizer(dist: string): (file: string) => number {
  const sizes = new Map<string, number>();
  return (file) => {
    let size = sizes.get(file);
    if (size === undefined) {
      const plain = readFileSync(join(dist, file));
      size = brotliCompressSync(plain, {
        params: {
          [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
          [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_DEFAULT_WINDOW,
          [constants.BROTLI_PARAM_MODE]: constants.BROTLI_MODE_GENERIC,
          [constants.BROTLI_PARAM_SIZE_HINT]: plain.length,
        },
      }).length;
      sizes.set(file, size);
    }
    return size;
  };
}

export function entryOf(manifest: Manifest): string {
  const entries = Object.keys(manifest).filter((key) => manifest[key]?.isEntry);
  if (entries.length !== 1) throw new Error(`the build has ${entries.length} entries, expected one: ${entries.join(', ')}`);
  return entries[0] as string;
}

/**
 * The first-screen tables a page of any interface language fetches: English (every page shows
 * it where its own language has no text) and, of the other languages, the largest.
 */
export function worstFirstTables(manifest: Manifest, bytesOf: (file: string) => number): string[] {
  const firstTables = Object.keys(manifest).filter((key) => MESSAGE_TABLE.exec(key)?.[2] === 'first');
  const english = firstTables.filter((key) => MESSAGE_TABLE.exec(key)?.[1] === FALLBACK_LANGUAGE);
  const others = firstTables
    .filter((key) => !english.includes(key))
    .sort((a, b) => bytesOf(manifest[b]?.file ?? '') - bytesOf(manifest[a]?.file ?? ''));
  return [...english, ...others.slice(0, 1)];
}

/** The name a deferred import goes by in the list: its key or source, else its chunk's name. */
function deferredName(manifest: Manifest, key: string, deferred: Deferred): string | undefined {
  const chunk = manifest[key];
  return [key, chunk?.src, chunk?.name].find((name) => name !== undefined && Object.hasOwn(deferred, name));
}

export function firstLoad(
  manifest: Manifest,
  window: WindowKind,
  deferred: Deferred,
  bytesOf: (file: string) => number,
): FirstLoad {
  const start = [entryOf(manifest), ...window.routes, ...worstFirstTables(manifest, bytesOf)];
  const via = new Map<string, string[]>();
  const atOnce: string[] = [];
  const queue: Array<{ key: string; path: string[] }> = start.map((key) => ({ key, path: [] }));
  while (queue.length > 0) {
    const { key, path } = queue.shift() as { key: string; path: string[] };
    if (via.has(key)) continue;
    const chunk = manifest[key];
    if (!chunk) throw new Error(`${window.name}: the build has no "${key}" (a route file renamed? windows.mts names it)`);
    const here = [...path, key];
    via.set(key, here);
    for (const imported of chunk.imports ?? []) queue.push({ key: imported, path: here });
    for (const imported of chunk.dynamicImports ?? []) {
      // Route files and message tables come in as the window's routes and language say.
      if (ROUTE_FILE.test(imported) || MESSAGE_TABLE.test(imported)) continue;
      if (deferredName(manifest, imported, deferred) !== undefined) continue;
      if (!atOnce.includes(imported)) atOnce.push(imported);
      queue.push({ key: imported, path: here });
    }
  }
  const files = new Map<string, LoadedFile>();
  for (const [key, path] of via) {
    const chunk = manifest[key] as ManifestChunk;
    for (const file of [chunk.file, ...(chunk.css ?? [])]) {
      if (!files.has(file)) files.set(file, { file, bytes: bytesOf(file), via: path });
    }
  }
  const list = [...files.values()].sort((a, b) => b.bytes - a.bytes);
  return { window: window.name, files: list, total: list.reduce((sum, file) => sum + file.bytes, 0), atOnce };
}

/** The deferred names that no longer match anything in the build: the list must not keep them. */
export function staleDeferred(manifest: Manifest, deferred: Deferred): string[] {
  const used = new Set(Object.keys(manifest).map((key) => deferredName(manifest, key, deferred)));
  return Object.keys(deferred).filter((name) => !used.has(name));
}

const kb = (bytes: number) => `${(bytes / 1000).toFixed(1)} KB`;

/** One line for the log: the window, its total and file count, and what it loads at once. */
export function summary(load: FirstLoad): string {
  const lazy = load.atOnce.length > 0 ? `; lazy chunks drawn at once: ${load.atOnce.join(', ')}` : '';
  return `${load.window}: ${kb(load.total)} brotli in ${load.files.length} files${lazy}`;
}

/** The largest files of a load, each with the way it came in, for a failure. */
export function largest(load: FirstLoad, count = 8): string {
  return load.files
    .slice(0, count)
    .map((file) => `  ${kb(file.bytes).padStart(9)}  ${file.file}  (${file.via.join(' → ')})`)
    .join('\n');
}
