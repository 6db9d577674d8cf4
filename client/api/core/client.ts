// The REST client: builds the request, runs the installed steps, sends, decodes.
import { UnreadableAnswerError } from './answer';
import { fetchOrNetworkError, readBodyText } from './networkError';
import { followDeviceSession, getAcceptLanguage, readAccessToken, readSessionLearner } from './providers';
import { startWatchdog, timeLimits, untilAborted } from './timeLimits';
import { buildUrl, type PathValues, type QueryValues } from './url';

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export interface RequestDescription {
  method: HttpMethod;
  /** A finished path or a template with `{name}` placeholders, beginning with "/v1/". */
  path: string;
  pathValues?: PathValues;
  query?: QueryValues;
  body?: unknown;
  signal?: AbortSignal;
  /**
   * Names a write once for all its sends (a retry, a replay after a restart), so the service
   * carries it out once. Sent as the "Idempotency-Key" header.
   */
  idempotencyKey?: string;
  /**
   * The learner whose work this is: the request goes out with their token or not at all (work
   * kept for one learner must never reach the service under another's session).
   */
  asLearner?: string;
}

/** One learner's session as deferred work sees it: `signal` aborts once they are no longer signed in. */
export interface LearnerSession {
  readonly learner: string;
  readonly signal: AbortSignal;
}

/** A request meant for one learner's session found nobody, or someone else, signed in: it was not sent. */
export class LearnerChangedError extends Error {
  constructor(readonly learner: string) {
    super('The learner this request belongs to is no longer signed in.');
    this.name = 'LearnerChangedError';
  }
}

/**
 * The request as it goes on the wire. The body is kept as serialised text so a step that
 * repeats the request (the refresh step) sends exactly the same body again.
 */
export interface OutgoingRequest {
  url: string;
  method: HttpMethod;
  headers: Headers;
  body: string | undefined;
  signal: AbortSignal | undefined;
  asLearner?: string;
}

export interface ApiMiddleware {
  onRequest?: (request: OutgoingRequest) => void | Promise<void>;
  /** May answer a replacement response; answering nothing keeps the one given. */
  onResponse?: (response: Response, request: OutgoingRequest) => Response | undefined | Promise<Response | undefined>;
}

export interface ApiResult<T> {
  data?: T;
  error?: unknown;
  response: Response;
}

export interface ApiClient {
  readonly baseUrl: string;
  use(middleware: ApiMiddleware): void;
  request<T = unknown>(description: RequestDescription): Promise<ApiResult<T>>;
}

/**
 * Sends the device's session as it stands now: another window may have signed out or signed
 * someone else in since this page last looked. A request goes out for the learner signed in
 * when it is sent, and a repeat after a refresh never goes out under anyone else's session.
 */
export const bearerMiddleware: ApiMiddleware = {
  async onRequest(request) {
    await untilAborted(followDeviceSession(), request.signal);
    const token = readAccessToken();
    if (request.asLearner !== undefined && (!token || readSessionLearner() !== request.asLearner)) {
      throw new LearnerChangedError(request.asLearner);
    }
    if (!token) return;
    request.headers.set('Authorization', `Bearer ${token}`);
    const learner = readSessionLearner();
    if (request.asLearner === undefined && learner !== null) request.asLearner = learner;
  },
};

export const acceptLanguageMiddleware: ApiMiddleware = {
  onRequest(request) {
    request.headers.set('Accept-Language', getAcceptLanguage());
  },
};

/** Sends an outgoing request as it stands, without running any step. */
export function sendOutgoing(request: OutgoingRequest): Promise<Response> {
  return fetchOrNetworkError(request.url, {
    method: request.method,
    headers: request.headers,
    body: request.body,
    signal: request.signal,
    redirect: 'follow',
  });
}

function parseJson(text: string): { ok: true; value: unknown } | { ok: false } {
  try {
    return { ok: true, value: JSON.parse(text) as unknown };
  } catch {
    return { ok: false };
  }
}

/**
 * Decodes an answer into `data` (2xx) or `error` (anything else). A body that breaks off is a
 * lost connection (`readBodyText`); `signal` tells a cancellation from it.
 */
export async function decodeResponse<T>(response: Response, signal?: AbortSignal): Promise<ApiResult<T>> {
  const empty = response.status === 204 || response.headers.get('Content-Length') === '0';
  if (response.ok) {
    if (empty) return { response };
    const text = await readBodyText(response, signal);
    if (text === '') return { response };
    const parsed = parseJson(text);
    // A success whose body is cut off or not JSON is an answer this client cannot read.
    return parsed.ok ? { data: parsed.value as T, response } : { error: new UnreadableAnswerError(['(body)']), response };
  }
  // A failed answer without content still has to fail its data operation.
  const text = empty ? '' : await readBodyText(response, signal);
  if (text === '') return { error: { error: { code: response.status } }, response };
  const parsed = parseJson(text);
  return { error: parsed.ok ? parsed.value : text, response };
}

export function createApiClient(baseUrl: string): ApiClient {
  const middlewares: ApiMiddleware[] = [bearerMiddleware, acceptLanguageMiddleware];
  return {
    baseUrl,
    use(middleware) {
      middlewares.push(middleware);
    },
    async request<T>(description: RequestDescription) {
      // One deadline for the whole exchange: the answer's body, and a repeat after a refresh.
      const { requestDeadlineMs } = timeLimits();
      const deadline = startWatchdog(requestDeadlineMs, `no answer to ${description.method} ${description.path}`, description.signal);
      const headers = new Headers();
      const hasBody = description.body !== undefined;
      if (hasBody) headers.set('Content-Type', 'application/json');
      if (description.idempotencyKey) headers.set('Idempotency-Key', description.idempotencyKey);
      const outgoing: OutgoingRequest = {
        url: buildUrl(baseUrl, description.path, description.pathValues, description.query),
        method: description.method,
        headers,
        body: hasBody ? JSON.stringify(description.body) : undefined,
        signal: deadline.signal,
      };
      if (description.asLearner !== undefined) outgoing.asLearner = description.asLearner;
      try {
        for (const middleware of middlewares) await middleware.onRequest?.(outgoing);
        let response = await sendOutgoing(outgoing);
        for (const middleware of middlewares) {
          response = (await middleware.onResponse?.(response, outgoing)) ?? response;
        }
        return await decodeResponse<T>(response, outgoing.signal);
      } catch (error) {
        throw deadline.failure(error);
      } finally {
        deadline.stop();
      }
    },
  };
}
