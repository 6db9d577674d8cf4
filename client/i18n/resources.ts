import type { Resource, ResourceLanguage } from 'i18next';

export type MessageTable = { [member: string]: string | MessageTable };

// Every language present under locales/ is bundled: a language whose tables arrive later
// is picked up without touching the runtime.
const tableModules = import.meta.glob<MessageTable>('../locales/*/*.json', { eager: true, import: 'default' });

export function buildResources(modules: Record<string, MessageTable> = tableModules): Resource {
  const resources: Record<string, ResourceLanguage> = {};
  for (const [path, table] of Object.entries(modules)) {
    const match = /locales\/([^/]+)\/([^/]+)\.json$/.exec(path);
    if (!match) continue;
    const [, language, namespace] = match as unknown as [string, string, string];
    resources[language] = { ...resources[language], [namespace]: table };
  }
  return resources;
}

export const MESSAGE_RESOURCES: Resource = buildResources();

export function bundledLanguages(): string[] {
  return Object.keys(MESSAGE_RESOURCES).sort();
}
