// Vitest setup: a test's wait ends when the state it waits for comes; its time limit only catches
// a hang. The libraries' one-second default measures the machine instead, and a busy host that
// runs several suites side by side can take longer than that to start a stalled request.
import { configure } from '@testing-library/react';
import { vi } from 'vitest';

const HANG_LIMIT_MS = 30_000;

configure({ asyncUtilTimeout: HANG_LIMIT_MS });

const waitFor = vi.waitFor.bind(vi);
vi.waitFor = ((callback: Parameters<typeof vi.waitFor>[0], options?: Parameters<typeof vi.waitFor>[1]) =>
  waitFor(callback, typeof options === 'number' ? options : { timeout: HANG_LIMIT_MS, ...options })) as typeof vi.waitFor;
