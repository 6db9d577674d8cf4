import type { ResourceLanguage } from 'i18next';
// Every language present under locales/ can be shown, but a page fetches only the languages it
// shows: each language's tables are two chunks (vite.config.ts), each loaded on first use.
import tableParts from 'virtual:message-tables';

export type MessageTable = { [member: string]: string | MessageTable };

/** The tables a first screen shows, or the rest (see LATER_NAMESPACES in languages.ts). */
export type TablePart = 'first' | 'later';

const loading = new Map<string, Promise<ResourceLanguage>>();

function loadPart(language: string, part: TablePart): Promise<ResourceLanguage> {
  const key = `${language}/${part}`;
  let tables = loading.get(key);
  if (!tables) {
    const load = Object.hasOwn(tableParts, key) ? tableParts[key] : undefined;
    tables = load ? load().then((module): ResourceLanguage => ({ ...module.default })) : Promise.resolve({});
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
