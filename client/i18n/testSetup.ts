// Vitest setup: fetches the English message tables before a file's tests, as the page's start
// does before anything is drawn, so that tests time their own work and not the tables' import.
import { configure } from '@testing-library/react';
import { beforeAll } from 'vitest';
import { loadLanguageTables } from './resources';

// findBy… and waitFor wait for a state; on a machine busy with other suites that can take far
// longer than the library's one second, so the limit only catches what never comes.
configure({ asyncUtilTimeout: 30_000 });

beforeAll(async () => {
  await loadLanguageTables('en');
});
