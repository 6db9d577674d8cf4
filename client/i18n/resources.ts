import type { ResourceLanguage } from 'i18next';
import { LATER_NAMESPACES } from './languages';

export type MessageTable = { [member: string]: string | MessageTable };

/** The tables a first screen shows, or the rest (see LATER_NAMESPACES). */
export type TablePart = 'first' | 'later';

type TableLoader = () => Promise<MessageTable>;

// Every language present under locales/ can be shown, but a page fetches only the languages it
// shows: each language's tables are two chunks (vite.config.ts), each loaded on first use.
const tableLoaders = import.meta.glob<MessageTable>('../locales/*/*.json', { import: 'default' });

export function partOf(namespace: string): TablePart {
  return (LATER_NAMESPACES as readonly string[]).includes(namespace) ? 'later' : 'first';
}

function loadersByPart(): Map<string, Map<string, TableLoader>> {
  const parts = new Map<string, Map<string, TableLoader>>();
  for (const [path, load] of Object.entries(tableLoaders)) {
    const match = /locales\/([^/]+)\/([^/]+)\.json$/.exec(path);
    if (!match) continue;
    const [, language, namespace] = match as unknown as [string, string, string];
    const key = `${language}/${partOf(namespace)}`;
    const namespaces = parts.get(key) ?? new Map<string, TableLoader>();
    namespaces.set(namespace, load);
    parts.set(key, namespaces);
  }
  return parts;
}

const LOADERS = loadersByPart();
const loading = new Map<string, Promise<ResourceLanguage>>();

function loadPart(language: string, part: TablePart): Promise<ResourceLanguage> {
  const key = `${language}/${part}`;
  let tables = loading.get(key);
  if (!tables) {
    const namespaces = [...(LOADERS.get(key) ?? [])];
    tables = Promise.all(namespaces.map(async ([namespace, load]) => [namespace, await load()] as const)).then(
      (entries) => Object.fromEntries(entries),
    );
    tables.catch(() => loading.delete(key));
    loading.set(key, tables);
  }
  return tables;
}

/**
 * The namespaces' tables of one language (by default all of them), fetched once per page (a
 * failed fetch is tried again by the next call). A language without tables answers none: its
 * texts come from English.
 */
export async function loadLanguageTables(
  language: string,
  parts: readonly TablePart[] = ['first', 'later'],
): Promise<ResourceLanguage> {
  const tables = await Promise.all(parts.map((part) => loadPart(language, part)));
  return Object.assign({}, ...tables) as ResourceLanguage;
}
