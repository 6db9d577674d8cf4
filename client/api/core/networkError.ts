// Transport failures. Browsers word a failed fetch differently ("Failed to fetch",
// "Load failed", "NetworkError when attempting…", or something else entirely), and the
// offline queues rely on recognising it, so every rejected fetch, and every body that breaks
// off, that is not a cancellation is re-raised with a message the recognition always accepts.

const NETWORK_MARKERS = ['network', 'fetch failed', 'failed to fetch', 'load failed'];

export class NetworkError extends TypeError {
  readonly reason: unknown;

  constructor(reason: unknown) {
    const detail = reason instanceof Error && reason.message ? `: ${reason.message}` : '';
    super(`Network request failed${detail}`);
    this.name = 'NetworkError';
    this.reason = reason;
  }
}

export function isAbortError(value: unknown): boolean {
  return (
    typeof value === 'object' &&
    value !== null &&
    (value as { name?: unknown }).name === 'AbortError'
  );
}

/**
 * Why a connection was lost after the answer had begun: its status came, its body broke off.
 * It rides as the `reason` of a `NetworkError`, so every rule for a lost connection holds,
 * and a screen names the true cause instead of a service it could not reach.
 */
export class AnswerCutOffError extends Error {
  constructor(cause: unknown) {
    super('The answer broke off before its end.', { cause });
    this.name = 'AnswerCutOffError';
  }
}

/** Whether a transport failure was an answer that broke off part-way. */
export function isCutOffFailure(value: unknown): boolean {
  return value instanceof NetworkError && value.reason instanceof AnswerCutOffError;
}

/** The failure to raise for a body read that failed: a cancellation as it came, anything else a cut-off answer. */
export function bodyReadFailure(cause: unknown, signal?: AbortSignal | null): unknown {
  if (isAbortError(cause) || signal?.aborted) return cause;
  return new NetworkError(new AnswerCutOffError(cause));
}

/** The whole body of an answer as text; see `bodyReadFailure` for a body that breaks off. */
export async function readBodyText(response: Response, signal?: AbortSignal | null): Promise<string> {
  try {
    return await response.text();
  } catch (cause) {
    throw bodyReadFailure(cause, signal);
  }
}

/** True for an error object whose message names a network failure. */
export function isNetworkError(value: unknown): boolean {
  if (!(value instanceof Error)) return false;
  const message = value.message.toLowerCase();
  return NETWORK_MARKERS.some((marker) => message.includes(marker));
}

/** `fetch` that raises `NetworkError` for transport failures and passes cancellations through. */
export async function fetchOrNetworkError(input: string, init: RequestInit): Promise<Response> {
  try {
    return await globalThis.fetch(input, init);
  } catch (cause) {
    if (isAbortError(cause) || init.signal?.aborted) throw cause;
    if (cause instanceof TypeError || isNetworkError(cause)) throw new NetworkError(cause);
    throw cause;
  }
}
