import type { ResourceLanguage } from 'i18next';

export type MessageTable = { [member: string]: string | MessageTable };

type TableLoader = () => Promise<MessageTable>;

// Every language present under locales/ can be shown, but a page fetches only the languages it
// shows: each language's tables are one chunk (vite.config.ts), loaded on first use.
const tableLoaders = import.meta.glob<MessageTable>('../locales/*/*.json', { import: 'default' });

function loadersByLanguage(): Map<string, Map<string, TableLoader>> {
  const languages = new Map<string, Map<string, TableLoader>>();
  for (const [path, load] of Object.entries(tableLoaders)) {
    const match = /locales\/([^/]+)\/([^/]+)\.json$/.exec(path);
    if (!match) continue;
    const [, language, namespace] = match as unknown as [string, string, string];
    const namespaces = languages.get(language) ?? new Map<string, TableLoader>();
    namespaces.set(namespace, load);
    languages.set(language, namespaces);
  }
  return languages;
}

const LOADERS = loadersByLanguage();
const loading = new Map<string, Promise<ResourceLanguage>>();

/**
 * Every namespace's table of one language, fetched once per page (a failed fetch is tried again
 * by the next call). A language without tables answers none: its texts come from English.
 */
export function loadLanguageTables(language: string): Promise<ResourceLanguage> {
  let tables = loading.get(language);
  if (!tables) {
    const namespaces = [...(LOADERS.get(language) ?? [])];
    tables = Promise.all(namespaces.map(async ([namespace, load]) => [namespace, await load()] as const)).then(
      (entries) => Object.fromEntries(entries),
    );
    tables.catch(() => loading.delete(language));
    loading.set(language, tables);
  }
  return tables;
}
