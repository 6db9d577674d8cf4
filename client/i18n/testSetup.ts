// Vitest setup: fetches the English message tables before a file's tests, as the page's start
// does before anything is drawn, so that tests time their own work and not the tables' import.
import { configure } from '@testing-library/react';
import { beforeAll } from 'vitest';
import { loadLanguageTables } from './resources';
import { i18n } from './runtime';

// findBy… and waitFor wait for a state; on a machine busy with other suites that can take far
// longer than the library's one second, so the limit only catches what never comes.
configure({ asyncUtilTimeout: 30_000 });

// A screen rendered on its own in a test has no route to bring the tables no first screen shows:
// every start of the runtime gets all English tables.
beforeAll(async () => {
  const tables = await loadLanguageTables('en');
  i18n.on('initialized', () => {
    for (const [namespace, table] of Object.entries(tables)) {
      if (!i18n.hasResourceBundle('en', namespace)) i18n.addResourceBundle('en', namespace, table);
    }
  });
});
