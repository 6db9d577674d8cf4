/** How long a test waits for something that should come: long enough for a machine busy with other suites, so that running out of it means a hang. */
export const HANG_MS = 120_000;
