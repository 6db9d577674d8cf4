// The streamed-analysis procedure: stream frames while they arrive, fall back to the plain
// request only when the stream itself was unusable.
import * as v from 'valibot';
import { readAnswer, type AnswerSchema } from './answer';
import { decodeResponse } from './client';
import { fetchOrNetworkError, isAbortError, isNetworkError } from './networkError';
import { followDeviceSession, getAcceptLanguage, readAccessToken, refreshSessionForStream } from './providers';
import { readSseStream, StreamTransportError } from './sse';
import { startWatchdog, timeLimits, untilAborted } from './timeLimits';

export interface StreamedAnalysisOptions<TResult> {
  apiUrl: string;
  /** Checks the final result (of the stream or of the plain request). */
  schema: AnswerSchema<TResult>;
  /** Checks a partial result while it is being written; the result's schema when not given. */
  partialSchema?: AnswerSchema<TResult>;
  streamPath: string;
  plainPath: string;
  /** "Accept" header of the plain request, when it needs one. */
  fallbackAccept?: string;
}

export interface StreamedAnalysisState<T> {
  partial: T | null;
  data: T | null;
  isStreaming: boolean;
  error: unknown;
}

export interface StreamedAnalysis<TRequest, TResult> {
  getState: () => StreamedAnalysisState<TResult>;
  subscribe: (listener: () => void) => () => void;
  start: (request: TRequest) => Promise<TResult>;
  reset: () => void;
}

const IDLE: StreamedAnalysisState<never> = { partial: null, data: null, isStreaming: false, error: null };

/** A failure that must not trigger the fallback (an error frame, frame data that is not JSON). */
class StreamFailure extends Error {
  readonly value: unknown;
  constructor(value: unknown) {
    super('analysis failed');
    this.value = value;
  }
}

/** The failure of a non-2xx answer: its JSON body, else an envelope holding only the status. */
export async function failureOfResponse(response: Response): Promise<unknown> {
  const text = await response.text().catch(() => '');
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return { error: { code: response.status } };
  }
}

function isTransportFailure(error: unknown): boolean {
  return error instanceof StreamTransportError || (isNetworkError(error) && !isAbortError(error));
}

export function createStreamedAnalysis<TRequest, TResult>(
  options: StreamedAnalysisOptions<TResult>,
): StreamedAnalysis<TRequest, TResult> {
  const source = `POST ${options.streamPath}`;
  const partialSchema = options.partialSchema ?? options.schema;
  const plainBody = v.looseObject({ data: options.schema });
  let state: StreamedAnalysisState<TResult> = IDLE;
  let current: AbortController | null = null;
  const listeners = new Set<() => void>();

  const update = (patch: Partial<StreamedAnalysisState<TResult>>) => {
    state = { ...state, ...patch };
    for (const listener of listeners) listener();
  };

  const headersFor = (accept: string | undefined, token: string | null) => {
    const headers = new Headers({ 'Content-Type': 'application/json', 'Accept-Language': getAcceptLanguage() });
    if (accept) headers.set('Accept', accept);
    if (token) headers.set('Authorization', `Bearer ${token}`);
    return headers;
  };

  const post = (path: string, accept: string | undefined, token: string | null, body: string, signal: AbortSignal) =>
    fetchOrNetworkError(`${options.apiUrl}${path}`, {
      method: 'POST',
      headers: headersFor(accept, token),
      body,
      signal,
    });

  /** Opens the stream; an answer whose headers do not come within the idle limit counts as a lost connection. */
  async function connect(token: string | null, body: string, signal: AbortSignal): Promise<Response> {
    const watchdog = startWatchdog(timeLimits().streamIdleMs, `no answer to ${source}`, signal);
    try {
      return await post(options.streamPath, 'text/event-stream', token, body, watchdog.signal);
    } catch (error) {
      throw watchdog.failure(error);
    } finally {
      watchdog.stop();
    }
  }

  async function streamOnce(body: string, signal: AbortSignal): Promise<TResult> {
    // Another window may have changed the device's session since this page last looked.
    await untilAborted(followDeviceSession(), signal);
    let response = await connect(readAccessToken(), body, signal);
    if (response.status === 401) {
      const token = await refreshSessionForStream();
      if (token) response = await connect(token, body, signal);
    }
    if (!response.ok) throw new StreamFailure(await failureOfResponse(response));

    let final: { value: unknown } | null = null;
    let errorFrame: { value: unknown } | null = null;
    await readSseStream(response.body, (frame) => {
      if (frame.event !== 'partial' && frame.event !== 'final' && frame.event !== 'error') return;
      let value: unknown;
      try {
        value = JSON.parse(frame.data);
      } catch (cause) {
        throw new StreamFailure(cause);
      }
      if (signal.aborted) return;
      if (frame.event === 'partial') {
        // A partial that does not fit is only a preview lost: the final result decides.
        const partial = v.safeParse(partialSchema, value);
        if (partial.success) update({ partial: partial.output });
      } else if (frame.event === 'final') final = { value };
      else errorFrame = { value };
    });
    // Narrowing is lost across the callback, so read the results back through a cast.
    const failure = errorFrame as { value: unknown } | null;
    if (failure) throw new StreamFailure(failure.value);
    const result = final as { value: unknown } | null;
    if (!result) throw new StreamTransportError('stream ended before `final`');
    return readAnswer(options.schema, result.value, source);
  }

  /** The plain request, under the deadline of every request: its answer's body included. */
  async function plainRequest(body: string, signal: AbortSignal): Promise<TResult> {
    const deadline = startWatchdog(timeLimits().requestDeadlineMs, `no answer to POST ${options.plainPath}`, signal);
    try {
      await untilAborted(followDeviceSession(), deadline.signal);
      const response = await post(options.plainPath, options.fallbackAccept, readAccessToken(), body, deadline.signal);
      if (!response.ok) throw await failureOfResponse(response);
      const answer = await decodeResponse(response, deadline.signal);
      // eslint-disable-next-line @typescript-eslint/only-throw-error -- raised as it came, as the client's data operations do
      if (answer.error !== undefined) throw answer.error;
      return readAnswer(plainBody, answer.data ?? {}, `POST ${options.plainPath}`).data;
    } catch (error) {
      throw deadline.failure(error);
    } finally {
      deadline.stop();
    }
  }

  async function start(request: TRequest): Promise<TResult> {
    current?.abort();
    const controller = new AbortController();
    current = controller;
    const { signal } = controller;
    const body = JSON.stringify(request);
    update({ partial: null, data: null, error: null, isStreaming: true });
    try {
      let result: TResult;
      try {
        result = await streamOnce(body, signal);
      } catch (streamError) {
        if (signal.aborted || !isTransportFailure(streamError)) throw streamError;
        result = await plainRequest(body, signal);
        if (!signal.aborted) update({ partial: null });
      }
      if (signal.aborted) throw signal.reason;
      update({ data: result });
      return result;
    } catch (failure) {
      if (signal.aborted) throw signal.reason ?? failure;
      const value = failure instanceof StreamFailure ? failure.value : failure;
      update({ error: value });
      throw value;
    } finally {
      if (current === controller) {
        current = null;
        update({ isStreaming: false });
      }
    }
  }

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    start,
    reset() {
      current?.abort();
      current = null;
      update({ ...IDLE });
    },
  };
}
