import { defineConfig } from '@playwright/test';

// The kit gallery's visual tests: their own dev server and reference images, so they run
// apart from the flows against the stand-in service.
const port = Number(process.env.QUILLO_GALLERY_PORT ?? 5181);
// Relative to the client folder (Vite's root): a build cache no other run cleans or serves.
const galleryBuildDir = '../node_modules/.cache/quillo-gallery-dist';

export default defineConfig({
  testDir: '.',
  testMatch: 'gallery.spec.ts',
  snapshotPathTemplate: '{testDir}/__screenshots__/{arg}{ext}',
  // Generous: the machine may be busy with other suites, and a full-page screenshot waits for two stable frames.
  timeout: 300_000,
  workers: 1,
  reporter: [['list']],
  expect: {
    timeout: 60_000,
    // The colour threshold absorbs font hinting and antialiasing; the pixel share is small enough that a moved piece or a wrong swatch still fails.
    toHaveScreenshot: { maxDiffPixelRatio: 0.003, threshold: 0.25 },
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
    // A development build served statically: a dev server reloads the page whenever a file
    // changes or a dependency is first optimised, which makes screenshots and drags flaky.
    // Another Vite process of this project (a developer's, or a parallel suite) must not stop this one.
    command: [
      `npx vite build --config client/vite.config.ts --outDir ${galleryBuildDir} --emptyOutDir --logLevel warn --bypass-lock`,
      `npx vite preview --config client/vite.config.ts --outDir ${galleryBuildDir} --port ${port} --strictPort --bypass-lock`,
    ].join(' && '),
    cwd: '../..',
    env: { QUILLO_DEV_PAGES: '1' },
    url: `http://127.0.0.1:${port}/dev/gallery.html`,
    reuseExistingServer: false,
    // The build comes first: minutes on a busy machine.
    timeout: 600_000,
  },
});
