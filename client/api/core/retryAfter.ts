// "Retry-After" on a failed answer: the earliest time the same read is worth sending again,
// in seconds or as an HTTP date. The shared retries wait for it; a wish beyond the longest
// pause of the retries' own backoff many times over is read as that bound, so a screen
// never waits for ever on one header.
import { isPassingStatus } from './passingStatus';

export const MAX_RETRY_AFTER_MS = 10 * 60_000;

const notBefore = new WeakMap<object, number>();

/** The wait a "Retry-After" value asks for from `now`, in milliseconds, or nothing when it says none. */
export function retryAfterMs(value: string | null, now: number): number | undefined {
  if (value === null) return undefined;
  const text = value.trim();
  if (/^\d+$/.test(text)) return Math.min(Number(text) * 1_000, MAX_RETRY_AFTER_MS);
  // An HTTP date names its day and month in words; a bare number of another form is no date.
  const at = /[a-z]/i.test(text) ? Date.parse(text) : Number.NaN;
  if (Number.isNaN(at)) return undefined;
  return Math.min(Math.max(at - now, 0), MAX_RETRY_AFTER_MS);
}

/** Records on a failure what its answer's "Retry-After" asked for, when its status is one worth trying again. */
export function noteRetryAfter(failure: unknown, response: Response): void {
  if (typeof failure !== 'object' || failure === null || !isPassingStatus(response.status)) return;
  const now = Date.now();
  const wait = retryAfterMs(response.headers.get('Retry-After'), now);
  if (wait !== undefined) notBefore.set(failure, now + wait);
}

/** How long from now the failed read should not be sent again (0: it may go at once). */
export function retryWaitMs(failure: unknown): number {
  if (typeof failure !== 'object' || failure === null) return 0;
  const at = notBefore.get(failure);
  return at === undefined ? 0 : Math.max(at - Date.now(), 0);
}

/** Whether the failure's answer named a time to try again. */
export function namesRetryTime(failure: unknown): boolean {
  return typeof failure === 'object' && failure !== null && notBefore.has(failure);
}
