// The REST client: builds the request, runs the installed steps, sends, decodes.
import { UnreadableAnswerError } from './answer';
import { ForeignAnswerError, isServiceEnvelope, saysJson } from './foreignAnswer';
import { fetchOrNetworkError, readBodyText } from './networkError';
import { isPassingStatus } from './passingStatus';
import { followDeviceSession, getAcceptLanguage, readAccessToken, readSessionLearner } from './providers';
import { noteRetryAfter } from './retryAfter';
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
    // The service never redirects its API: a redirect is the network in between (a Wi-Fi
    // sign-in page), told as such rather than followed to a page that is not the service's.
    redirect: 'manual',
  });
}

function parseJson(text: string): { ok: true; value: unknown } | { ok: false } {
  try {
    return { ok: true, value: JSON.parse(text) as unknown };
  } catch {
    return { ok: false };
  }
}

/** What a failed answer without the service's envelope stands for. */
function failureWithoutEnvelope(status: number): unknown {
  // A status that asks for a later try, a failure on the service's side, or a 401 (the session
  // rule's) is read by its status; any other (a bare 404, a filter's 403) came from something
  // in between.
  return isPassingStatus(status) || status === 401 ? { error: { code: status } } : new ForeignAnswerError(status);
}

/**
 * Decodes an answer into `data` (2xx) or `error` (anything else). A body that breaks off is a
 * lost connection (`readBodyText`); `signal` tells a cancellation from it. Only the service's
 * own envelope speaks for it: a redirect, a page that is not JSON or a failure without the
 * envelope is an answer from the network in between (`ForeignAnswerError`).
 */
export async function decodeResponse<T>(response: Response, signal?: AbortSignal): Promise<ApiResult<T>> {
  if (response.type === 'opaqueredirect') return { error: new ForeignAnswerError(0), response };
  const empty = response.status === 204 || response.headers.get('Content-Length') === '0';
  const text = empty ? '' : await readBodyText(response, signal);
  const parsed = parseJson(text);
  if (response.ok) {
    if (text === '') return { response };
    if (parsed.ok) return { data: parsed.value as T, response };
    // A success whose JSON is cut off is an answer this client cannot read; a page of another kind is not the service's.
    return { error: saysJson(response) ? new UnreadableAnswerError(['(body)']) : new ForeignAnswerError(response.status), response };
  }
  const error = parsed.ok && isServiceEnvelope(parsed.value) ? parsed.value : failureWithoutEnvelope(response.status);
  noteRetryAfter(error, response);
  return { error, response };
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
