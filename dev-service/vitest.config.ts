import { defineConfig } from 'vitest/config';

// Each test file starts stand-ins in child processes; on a busy machine a start takes seconds,
// so hooks get more room than the start itself (test/support/standIn.ts waits up to 120 s).
// The limits catch a hang, not a slow machine.
export default defineConfig({
  test: { testTimeout: 180_000, hookTimeout: 180_000 },
});
