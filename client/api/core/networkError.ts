// Transport failures. Browsers word a failed fetch differently ("Failed to fetch",
// "Load failed", "NetworkError when attempting…", or something else entirely), and the
// offline queues rely on recognising it, so every rejected fetch that is not a
// cancellation is re-raised with a message the recognition always accepts.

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
