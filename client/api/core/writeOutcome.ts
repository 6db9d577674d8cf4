// A write whose answer never arrived may have been carried out: the connection dropped after
// the service acted, a gateway answered 502/503/504 in its place, or the deadline passed. Such
// a write is neither done nor failed until the client has found out, and a screen never tells
// the learner either before it has.
import type { ApiClient, HttpMethod } from './client';
import type { PathValues } from './url';
import { isServiceEnvelope } from './foreignAnswer';
import { isNetworkError } from './networkError';
import { startWatchdog, timeLimits, untilAborted } from './timeLimits';

/** What a gateway answers when the service's own answer did not come through. */
const LOST_ANSWER_STATUSES = new Set([502, 503, 504]);

const WRITE_METHODS = new Set<HttpMethod>(['POST', 'PUT', 'PATCH', 'DELETE']);

/** Errors-table key of a write whose outcome is still unknown after the client tried to find out. */
export const UNCONFIRMED_WRITE_CODE = 'unconfirmed';

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * A write answered by a gateway instead of the service. It carries the answer's envelope as
 * `error`, so `toApiError` maps it as it maps the envelope itself.
 */
export class LostAnswerError extends Error {
  readonly status: number;
  readonly error: Record<string, unknown>;

  constructor(status: number, body: unknown) {
    super(`The service's answer did not come through (HTTP ${status}).`);
    this.name = 'LostAnswerError';
    this.status = status;
    this.error = isRecord(body) && isRecord(body.error) ? body.error : { code: status };
  }
}

/** The failure a write operation raises for an error answer: a gateway's stands for a lost answer. */
export function writeFailure(method: HttpMethod, status: number, body: unknown): unknown {
  return WRITE_METHODS.has(method) && LOST_ANSWER_STATUSES.has(status) ? new LostAnswerError(status, body) : body;
}

/** A write whose outcome the client could not find out: it may or may not have been carried out. */
export class UnconfirmedWriteError extends Error {
  readonly errorCode = UNCONFIRMED_WRITE_CODE;

  constructor(cause: unknown) {
    super('The outcome of the write could not be confirmed.', { cause });
    this.name = 'UnconfirmedWriteError';
  }
}

/** A write whose answer was lost and which, read back, turns out not carried out. */
export class WriteNotDoneError extends Error {
  constructor(cause: unknown) {
    super('The write was not carried out.', { cause });
    this.name = 'WriteNotDoneError';
  }
}

/** True when a write failed in a way that leaves open whether the service carried it out. */
export function isOutcomeUnknown(error: unknown): boolean {
  return isNetworkError(error) || error instanceof LostAnswerError || error instanceof UnconfirmedWriteError;
}

/** What reading a write back found: done (with the value the write answers), or not done. */
export type ReadBack<T> = { done: true; value: T } | { done: false; error?: unknown };

/**
 * Runs a write; when its answer is lost, reads back what became of it. Answers the write's
 * value, or the read-back's when the write turns out done. Not done raises the read-back's
 * failure, else `WriteNotDoneError`; a read-back that fails too raises `UnconfirmedWriteError`.
 * Any other failure of the write is raised as it came.
 *
 * The learner pressed once and waits one deadline: the read-back gets what is left of the
 * write's (`signal` ends with it); a write that stalled to its end leaves the outcome unknown.
 */
export async function confirmWrite<T>(write: () => Promise<T>, readBack: (signal: AbortSignal) => Promise<ReadBack<T>>): Promise<T> {
  const press = startWatchdog(timeLimits().requestDeadlineMs, 'no outcome of the write');
  try {
    return await write();
  } catch (error) {
    if (!isOutcomeUnknown(error)) throw error;
    // The write took the whole deadline: nothing is sent again, the outcome stays unknown.
    if (press.signal.aborted) throw new UnconfirmedWriteError(error);
    let found: ReadBack<T>;
    try {
      found = await untilAborted(readBack(press.signal), press.signal);
    } catch (readError) {
      throw new UnconfirmedWriteError(readError);
    }
    if (found.done) return found.value;
    // eslint-disable-next-line @typescript-eslint/only-throw-error -- the service's envelope, raised as it came (toApiError maps it)
    throw found.error ?? new WriteNotDoneError(error);
  } finally {
    press.stop();
  }
}

/**
 * `confirmWrite` for a write that carries an idempotency key, or a PATCH or PUT, which sets the
 * fields it carries however often it arrives: sending it again, the same, is the read-back. The
 * service answers what it did the first time, or carries it out now, once. The data operations
 * (`requestData`, `requestDone`) already do this for every PATCH and PUT.
 */
export function confirmKeyedWrite<T>(write: (signal?: AbortSignal) => Promise<T>): Promise<T> {
  return confirmWrite(
    () => write(),
    async (signal) => {
      try {
        return { done: true, value: await write(signal) };
      } catch (error) {
        if (isOutcomeUnknown(error)) throw error;
        return { done: false, error };
      }
    },
  );
}

/**
 * Reads an item back after a delete whose answer was lost: true when the service no longer has
 * it (its own 404), false when it still does; any other failure leaves the outcome open and is
 * raised, a bare 404 from something in between too.
 */
export async function readsAsGone(client: ApiClient, path: string, pathValues?: PathValues, signal?: AbortSignal): Promise<boolean> {
  const result = await client.request({ method: 'GET', path, pathValues, signal });
  if (result.response.status === 404 && isServiceEnvelope(result.error)) return true;
  // eslint-disable-next-line @typescript-eslint/only-throw-error -- raised as it came; the caller only needs to know it failed
  if (result.error !== undefined) throw result.error;
  return false;
}

/** `confirmWrite` for a delete of one item that can be read back at `path`. */
export function confirmDelete<T>(write: () => Promise<T>, client: ApiClient, path: string, pathValues: PathValues, gone: T): Promise<T> {
  return confirmWrite(write, async (signal): Promise<ReadBack<T>> =>
    (await readsAsGone(client, path, pathValues, signal)) ? { done: true, value: gone } : { done: false },
  );
}
