import { availableParallelism } from 'node:os';
import { defineConfig } from '@playwright/test';

// Client flows in Debian's Chromium against the stand-in service.
// Servers: the stand-in (service and identity provider), the built client (frontend-dist,
// served by `vite preview` with its SPA fallback) and a dev server for the development pages
// (the sign-in harness at /dev/auth.html, also answering /callback).
const SERVICE_PORT = 8787;
const PREVIEW_PORT = 4173;
const DEV_PAGES_PORT = 5173;
const reuse = !process.env.CI;

// Limits that catch a hang, not a slow machine: several developers' suites share the cores, and
// a test waits for states (how fast they come is the benchmarks' business). A worker for every
// two cores (each drives a browser and shares the stand-in and the other suites' lanes), 4 at the
// least (much of a test is waiting on the page's clock or the service, not on a core) and 6 at most.
const HANG_MS = 60_000;

// The stand-in's learners have words saved "today" (seeded a few minutes back when a learner is
// first used), and the tests read them as today's. A run that crossed midnight, or started just
// after it, would find them yesterday's. So the whole suite (the stand-in, the test processes and
// the pages) runs in a fixed-offset zone where it is midday when the run starts: the same zone in
// every worker, which loads this file again and inherits the variable.
function middayZone(): string {
  const offsetHours = 12 - new Date().getUTCHours(); // from +12 down to -11
  // The Etc zones' signs are the reverse of the offset's.
  return `Etc/GMT${offsetHours > 0 ? '-' : '+'}${Math.abs(offsetHours)}`;
}
const SUITE_ZONE = (process.env.QUILLO_SUITE_ZONE ??= middayZone());
process.env.TZ = SUITE_ZONE;

export default defineConfig({
  testDir: 'tests/client-e2e',
  testIgnore: ['gallery.spec.ts'],
  timeout: 5 * HANG_MS,
  expect: { timeout: HANG_MS },
  fullyParallel: false,
  workers: Math.min(6, Math.max(4, Math.floor(availableParallelism() / 2))),
  reporter: [['list']],
  use: {
    baseURL: `http://127.0.0.1:${PREVIEW_PORT}`,
    browserName: 'chromium',
    timezoneId: SUITE_ZONE,
    // A trace costs about a quarter of the suite's processor time; a CI log could not show one anyway.
    trace: process.env.CI ? 'off' : 'retain-on-failure',
    launchOptions: {
      // Debian's headless build of Chromium: the same engine without the browser's own interface,
      // which took about a quarter of the suite's processor time.
      executablePath: process.env.QUILLO_CHROMIUM ?? '/usr/bin/chromium-headless-shell',
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--no-first-run',
        '--disable-quic',
        // Every context is a window of its own: without these, each one also starts a spare
        // renderer and a renderer for the address bar's suggestion popup, which the tests never
        // use. Together they were two thirds of the renderer processes the suite started.
        '--disable-features=SpareRendererForSitePerProcess,WebUIOmniboxPopup,WebUIOmniboxFullPopup,WebUIOmniboxAimPopup',
      ],
    },
  },
  webServer: [
    {
      command: 'npm --prefix dev-service start',
      // Phrase renderings arrive slowly enough for the flows to watch them stream in; dialogues
      // stay pending until a flow settles them. A file's learner, signed in once for all its tests,
      // keeps a usable token through a long file on a slow machine (the tests of expiry use the
      // stand-in's short-lived test user).
      env: { PORT: String(SERVICE_PORT), PHRASE_FRAME_DELAY_MS: '400', DIALOGUE_WRITE_MS: '600000', ACCESS_TOKEN_TTL: '3600' },
      url: `http://127.0.0.1:${SERVICE_PORT}/`,
      reuseExistingServer: reuse,
      timeout: 3 * HANG_MS,
    },
    {
      command: `npx vite preview --config client/vite.config.ts --port ${PREVIEW_PORT} --strictPort`,
      url: `http://127.0.0.1:${PREVIEW_PORT}/`,
      reuseExistingServer: reuse,
      timeout: 3 * HANG_MS,
    },
    {
      command: `npx vite --config client/vite.config.ts --port ${DEV_PAGES_PORT} --strictPort`,
      env: { QUILLO_DEV_PAGES: '1' },
      url: `http://127.0.0.1:${DEV_PAGES_PORT}/dev/auth.html`,
      reuseExistingServer: reuse,
      timeout: 3 * HANG_MS,
    },
  ],
});
