// Client tests that run against a live stand-in service (files named *.service.test.ts).
// The stand-in is started once on a free port; the build-time settings point at it.
import { defineConfig } from 'vitest/config';
import { freePort } from '../dev-service/test/support/standIn';
import base from './vite.config';

export default defineConfig(async () => {
  const port = process.env.QUILLO_STAND_IN_PORT ?? String(await freePort());
  process.env.QUILLO_STAND_IN_PORT = port;
  const origin = `http://127.0.0.1:${port}`;
  return {
    ...base,
    test: {
      ...base.test,
      // Node's own fetch raises its errors from Node's realm, which a VM context's `instanceof`
      // does not know; in a browser they come from the page's. These few files run as plain processes.
      pool: 'forks',
      include: ['**/*.service.test.{ts,tsx}'],
      exclude: ['node_modules/**'],
      globalSetup: ['./api/testing/standInSetup.ts'],
      env: { VITE_SERVICE_URL: origin, VITE_OIDC_ISSUER: `${origin}/realms/quillo` },
      // The files share one stand-in and its request counts.
      fileParallelism: false,
      // Limits that catch a hang, not a busy machine (the stand-in's start takes seconds there).
      testTimeout: 180_000,
      hookTimeout: 180_000,
    },
  };
});
