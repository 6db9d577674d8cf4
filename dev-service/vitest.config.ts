import { defineConfig } from 'vitest/config';

// Each test file starts stand-ins in child processes; on a busy machine a start takes seconds,
// so hooks get the same room as the start itself (test/support/standIn.ts waits 20 s).
export default defineConfig({
  test: { hookTimeout: 30_000 },
});
