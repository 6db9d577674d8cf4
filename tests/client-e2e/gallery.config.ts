import { defineConfig } from '@playwright/test';

// The kit gallery's visual tests: their own dev server and reference images, so they run
// apart from the flows against the stand-in service.
const port = Number(process.env.QUILLO_GALLERY_PORT ?? 5181);

export default defineConfig({
  testDir: '.',
  testMatch: 'gallery.spec.ts',
  snapshotPathTemplate: '{testDir}/__screenshots__/{arg}{ext}',
  // Generous: the machine may be busy with other suites, and a full-page screenshot waits for two stable frames.
  timeout: 120_000,
  workers: 1,
  reporter: [['list']],
  expect: {
    // The colour threshold absorbs font hinting and antialiasing; the pixel share is small enough that a moved piece or a wrong swatch still fails.
    toHaveScreenshot: { maxDiffPixelRatio: 0.003, threshold: 0.25, timeout: 30_000 },
  },
  use: {
    baseURL: `http://127.0.0.1:${port}`,
    browserName: 'chromium',
    launchOptions: { executablePath: process.env.QUILLO_CHROMIUM ?? '/usr/bin/chromium' },
    viewport: { width: 816, height: 900 },
    deviceScaleFactor: 1,
    timezoneId: 'Europe/Istanbul',
    locale: 'en-US',
  },
  webServer: {
    // Another dev server of this project (a developer's, or a parallel suite) must not stop this one.
    command: `npx vite --config client/vite.config.ts --port ${port} --strictPort --bypass-lock`,
    cwd: '../..',
    url: `http://127.0.0.1:${port}/dev/gallery.html`,
    reuseExistingServer: false,
    // Generous: the machine may be busy with other suites, and a full-page screenshot waits for two stable frames.
  timeout: 120_000,
  },
});
