// Vitest setup: fetches the English message tables before a file's tests, as the page's start
// does before anything is drawn, so that tests time their own work and not the tables' import.
import { beforeAll } from 'vitest';
import { loadLanguageTables } from './resources';

beforeAll(async () => {
  await loadLanguageTables('en');
});
