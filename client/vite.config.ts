import { readdirSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';
import { LATER_NAMESPACES } from './i18n/languages';

const root = fileURLToPath(new URL('.', import.meta.url));
const devPages = Boolean(process.env.QUILLO_DEV_PAGES);

/** The module that maps "language/part" to a loader of that part's message tables. */
const MESSAGE_TABLES = 'virtual:message-tables';
const TABLE_PARTS = ['first', 'later'] as const;

function partOf(namespace: string): (typeof TABLE_PARTS)[number] {
  return (LATER_NAMESPACES as readonly string[]).includes(namespace) ? 'later' : 'first';
}

/**
 * Two chunks per interface language: the tables the first screens show and the rest. A page
 * fetches only the languages it shows, and the rest with the screens that need it.
 */
function messageChunkOf(id: string): string | null {
  const table = /\/locales\/([^/]+)\/([^/]+)\.json$/.exec(id);
  if (table) {
    const [, language, namespace] = table;
    return partOf(namespace ?? '') === 'later' ? `messages-${language}-later` : `messages-${language}`;
  }
  const part = new RegExp(`^\0${MESSAGE_TABLES}/([^/]+)/(first|later)$`).exec(id);
  if (!part) return null;
  const [, language, which] = part;
  return which === 'later' ? `messages-${language}-later` : `messages-${language}`;
}

/**
 * One module per language and part gathers that part's tables, and the entry holds one loader
 * per language and part (twenty) rather than one per table (over a hundred).
 */
const messageTables: Plugin = {
  name: 'quillo-message-tables',
  resolveId(id) {
    return id === MESSAGE_TABLES || id.startsWith(`${MESSAGE_TABLES}/`) ? `\0${id}` : null;
  },
  load(id) {
    const locales = `${root}locales`;
    if (id === `\0${MESSAGE_TABLES}`) {
      const loaders = readdirSync(locales).flatMap((language) =>
        TABLE_PARTS.map((part) => `${JSON.stringify(`${language}/${part}`)}: () => import('${MESSAGE_TABLES}/${language}/${part}')`),
      );
      return `export default {${loaders.join(',\n')}};`;
    }
    const match = new RegExp(`^\0${MESSAGE_TABLES}/([^/]+)/(first|later)$`).exec(id);
    if (!match) return null;
    const [, language, part] = match;
    const namespaces = readdirSync(`${locales}/${language}`)
      .filter((file) => file.endsWith('.json'))
      .map((file) => file.slice(0, -'.json'.length))
      .filter((namespace) => partOf(namespace) === part);
    const imports = namespaces.map((namespace, index) => `import table${index} from '${locales}/${language}/${namespace}.json';`);
    const members = namespaces.map((namespace, index) => `${JSON.stringify(namespace)}: table${index}`);
    return `${imports.join('\n')}\nexport default {${members.join(', ')}};`;
  },
};

/** With the development pages, "/callback" serves the sign-in harness, so a pop-up sign-in returns to it. */
const devCallbackPage: Plugin = {
  name: 'quillo-dev-callback',
  configureServer(server) {
    server.middlewares.use((req, _res, next) => {
      if (req.url === '/callback' || req.url?.startsWith('/callback?')) {
        req.url = `/dev/auth.html${req.url.slice('/callback'.length)}`;
      }
      next();
    });
  },
};

export default defineConfig({
  root,
  plugins: devPages ? [react(), messageTables, devCallbackPage] : [react(), messageTables],
  resolve: { alias: { '@': root } },
  // Relative asset URLs keep the bundle loadable from the host's custom scheme and from any dev origin.
  base: '/',
  build: {
    outDir: fileURLToPath(new URL('../frontend-dist', import.meta.url)),
    emptyOutDir: true,
    assetsDir: 'assets',
    // The build's own import graph (.vite/manifest.json): the bundle budget reads from it what
    // each window loads before its first screen. The host does not embed it.
    manifest: true,
    rolldownOptions: {
      // Development pages (the kit gallery, the sign-in harness) join the build only when asked for;
      // the product bundle never holds them.
      ...(devPages
        ? { input: { main: `${root}index.html`, gallery: `${root}dev/gallery.html`, auth: `${root}dev/auth.html`, segments: `${root}dev/segments.html` } }
        : {}),
      output: {
        codeSplitting: {
          groups: [
            { name: messageChunkOf, test: (id) => messageChunkOf(id) !== null },
            // The language detector's trigram data is needed only where a capture is saved.
            { name: 'language-detector', test: /\/node_modules\/(franc|trigram-utils|n-gram|collapse-white-space)\// },
          ],
        },
      },
    },
  },
  server: { host: '127.0.0.1', port: 5173, strictPort: true },
  preview: { host: '127.0.0.1', port: 4173, strictPort: true },
  test: {
    environment: 'jsdom',
    include: ['**/*.test.{ts,tsx}'],
    setupFiles: ['./api/testing/browserGlobalsSetup.ts', './api/testing/waitLimitsSetup.ts', './api/testing/offlineQueueSetup.ts', './i18n/testSetup.ts', './design/icons/glyphsTestSetup.ts'],
    // The in-memory IndexedDB runs its transactions on setImmediate. A browser's IndexedDB does
    // not run on the page's timers, so fake timers leave setImmediate alone: a test ending with
    // its clock frozen must not leave a transaction frozen for the next test.
    fakeTimers: {
      toFake: [
        'setTimeout',
        'clearTimeout',
        'setInterval',
        'clearInterval',
        'Date',
        'performance',
        'requestAnimationFrame',
        'cancelAnimationFrame',
        'requestIdleCallback',
        'cancelIdleCallback',
      ],
    },
    // Tests against a live stand-in service run in their own suite (vitest.service.config.ts).
    exclude: ['node_modules/**', '**/*.service.test.{ts,tsx}'],
    // Limits that catch a hang, not a slow machine: several suites may share the cores.
    testTimeout: 60_000,
    // Each file runs in a fresh VM context (its own module graph and jsdom) inside a worker
    // process that stays: a process and a jsdom import per file were most of the suite's time.
    pool: 'vmForks',
    // On a busy machine a worker that is not up within the runner's fixed minute fails its files
    // unrun. Half the cores keeps starts quick.
    maxWorkers: Math.max(1, Math.floor(availableParallelism() / 2)),
    hookTimeout: 120_000,
  },
});
