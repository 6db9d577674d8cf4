// How long an answer may keep the learner waiting. The limits catch a hang (a proxy that holds
// the connection, a service that stopped mid-answer), not a slow network, so they are
// generous. Past a limit the request fails as a lost connection does: the screen shows its
// error with Retry, and a save goes to the offline queue.
import { NetworkError } from './networkError';

export interface TimeLimits {
  /** From sending a request to the last byte of its answer. */
  requestDeadlineMs: number;
  /** Longest silence of a streamed answer: before its headers and between its chunks. */
  streamIdleMs: number;
}

export const DEFAULT_TIME_LIMITS: TimeLimits = { requestDeadlineMs: 60_000, streamIdleMs: 30_000 };

/**
 * Local-storage key of shorter limits for tests, which stall answers on purpose and wait for
 * the error to show; a stored value is taken only where it is a positive number below the
 * default.
 */
export const TIME_LIMITS_KEY = '@quillo/network-time-limits';

function storedLimits(): Partial<TimeLimits> {
  try {
    const text = globalThis.localStorage?.getItem(TIME_LIMITS_KEY);
    const value: unknown = text ? JSON.parse(text) : null;
    return typeof value === 'object' && value !== null ? value : {};
  } catch {
    return {};
  }
}

function within(value: unknown, fallback: number): number {
  return typeof value === 'number' && value > 0 && value < fallback ? value : fallback;
}

/** The limits in force now (read at every request, so a test can shorten them on a running page). */
export function timeLimits(): TimeLimits {
  const stored = storedLimits();
  return {
    requestDeadlineMs: within(stored.requestDeadlineMs, DEFAULT_TIME_LIMITS.requestDeadlineMs),
    streamIdleMs: within(stored.streamIdleMs, DEFAULT_TIME_LIMITS.streamIdleMs),
  };
}

/** Why a request was given up: it ran past one of the limits. */
export class TimeLimitError extends Error {
  constructor(what: string, limitMs: number) {
    super(`${what} within ${limitMs} ms`);
    this.name = 'TimeLimitError';
  }
}

/**
 * A timer that cancels a request when it runs out, unless it is kicked (each sign of life
 * starts it again) or stopped first. Its signal follows the caller's signal too, so one
 * signal cancels the request for either reason.
 */
export interface Watchdog {
  readonly signal: AbortSignal;
  /** True once the time ran out (not when the caller cancelled). */
  readonly fired: boolean;
  kick(): void;
  /** Ends the timer; the signal still follows the caller's, which may cancel a body being read. */
  stop(): void;
  /** The failure to raise for `error`: a lost connection once the time ran out, else `error` itself. */
  failure(error: unknown): unknown;
}

export function startWatchdog(limitMs: number, what: string, callerSignal?: AbortSignal): Watchdog {
  const controller = new AbortController();
  let fired = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const stop = () => {
    clearTimeout(timer);
    timer = undefined;
  };
  const arm = () => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      fired = true;
      stop();
      controller.abort(new TimeLimitError(what, limitMs));
    }, limitMs);
  };
  if (callerSignal?.aborted) controller.abort(callerSignal.reason);
  else {
    callerSignal?.addEventListener('abort', () => controller.abort(callerSignal.reason), { once: true });
    arm();
  }
  return {
    signal: controller.signal,
    get fired() {
      return fired;
    },
    kick() {
      if (timer !== undefined) arm();
    },
    stop,
    failure(error) {
      return fired ? new NetworkError(controller.signal.reason) : error;
    },
  };
}

/**
 * `promise`, unless `signal` aborts first: then a rejection with the signal's reason. For a step
 * that cannot be cancelled itself (a module load, a database read), so that a caller with a
 * deadline stops waiting for it; the step itself runs on and its outcome is dropped.
 */
export function untilAborted<T>(promise: Promise<T>, signal: AbortSignal | undefined): Promise<T> {
  if (!signal) return promise;
  let stopListening: () => void = () => undefined;
  const aborted = new Promise<never>((_resolve, reject) => {
    const abort = () => {
      const reason: unknown = signal.reason;
      reject(reason instanceof Error ? reason : new DOMException('The wait was given up.', 'AbortError'));
    };
    if (signal.aborted) {
      abort();
      return;
    }
    signal.addEventListener('abort', abort, { once: true });
    stopListening = () => signal.removeEventListener('abort', abort);
  });
  return Promise.race([promise, aborted]).finally(stopListening);
}
