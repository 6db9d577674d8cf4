import * as v from 'valibot';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { UnreadableAnswerError } from './answer';
import { createApiClient, decodeResponse, LearnerChangedError } from './client';
import { failureKindOf } from './failureKind';
import { AnswerCutOffError, isNetworkError, NetworkError } from './networkError';
import { DEFAULT_TIME_LIMITS, TIME_LIMITS_KEY, timeLimits } from './timeLimits';
import { requestData, requestPage } from './operations';
import { setAcceptLanguageProvider, setAccessTokenProvider, setSessionLearnerProvider } from './providers';

const sent: Request[] = [];
let answer: () => Response | Promise<Response>;

beforeEach(() => {
  sent.length = 0;
  answer = () => Response.json({ data: { ok: true } });
  vi.stubGlobal('fetch', async (input: string, init: RequestInit) => {
    sent.push(new Request(input, init));
    return answer();
  });
});
afterEach(() => {
  vi.unstubAllGlobals();
  setAccessTokenProvider(() => null);
  setSessionLearnerProvider(() => null);
  setAcceptLanguageProvider(() => 'en');
});

describe('request pipeline', () => {
  it('sends the bearer token, Accept-Language and a JSON body', async () => {
    setAccessTokenProvider(() => 'token-1');
    setAcceptLanguageProvider(() => 'pt');
    const client = createApiClient('https://api.example');
    await client.request({ method: 'PATCH', path: '/v1/preferences', body: { themeMode: 'dark' } });
    const [request] = sent;
    expect(request?.method).toBe('PATCH');
    expect(request?.headers.get('Authorization')).toBe('Bearer token-1');
    expect(request?.headers.get('Accept-Language')).toBe('pt');
    expect(request?.headers.get('Content-Type')).toBe('application/json');
    expect(await request?.text()).toBe('{"themeMode":"dark"}');
  });

  it('sets neither a bearer nor a content type when there is no token and no body', async () => {
    await createApiClient('https://api.example').request({ method: 'GET', path: '/v1/x', query: { a: ['1', '2'] } });
    expect(sent[0]?.url).toBe('https://api.example/v1/x?a=1&a=2');
    expect(sent[0]?.headers.get('Authorization')).toBeNull();
    expect(sent[0]?.headers.get('Content-Type')).toBeNull();
    expect(sent[0]?.headers.get('Accept-Language')).toBe('en');
  });

  it('sends a write\'s key as Idempotency-Key, and no such header without one', async () => {
    const client = createApiClient('https://api.example');
    await client.request({ method: 'POST', path: '/v1/vocabularies', body: {}, idempotencyKey: '1700000000000-abc' });
    await client.request({ method: 'POST', path: '/v1/vocabularies', body: {} });
    expect(sent.map((request) => request.headers.get('Idempotency-Key'))).toEqual(['1700000000000-abc', null]);
  });

  it('runs appended steps after the built-in ones and lets a response step replace the answer', async () => {
    const client = createApiClient('https://api.example');
    client.use({
      onRequest: (request) => {
        request.headers.set('X-Seen-Language', request.headers.get('Accept-Language') ?? '');
      },
      onResponse: () => Response.json({ data: 'replaced' }),
    });
    const result = await client.request({ method: 'GET', path: '/v1/x' });
    expect(sent[0]?.headers.get('X-Seen-Language')).toBe('en');
    expect(result.data).toEqual({ data: 'replaced' });
  });

  it.each([
    { signedIn: 'ada', token: 'token-ada', sent: true },
    { signedIn: 'bo', token: 'token-bo', sent: false },
    { signedIn: null, token: null, sent: false },
  ])('sends a request of Ada\'s work only under her session (signed in: $signedIn)', async ({ signedIn, token, sent: goesOut }) => {
    setAccessTokenProvider(() => token);
    setSessionLearnerProvider(() => signedIn);
    const request = createApiClient('https://api.example').request({ method: 'POST', path: '/v1/vocabularies', body: {}, asLearner: 'ada' });
    if (goesOut) {
      await request;
      expect(sent.map((one) => one.headers.get('Authorization'))).toEqual(['Bearer token-ada']);
    } else {
      await expect(request).rejects.toBeInstanceOf(LearnerChangedError);
      expect(sent).toEqual([]);
    }
  });

  it('raises transport failures as network errors, whatever the browser called them', async () => {
    answer = () => Promise.reject(new TypeError('The operation couldn’t be completed.'));
    const failure = await createApiClient('https://api.example').request({ method: 'GET', path: '/v1/x' }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(NetworkError);
  });

  it('passes a cancellation through as it is', async () => {
    answer = () => Promise.reject(new DOMException('aborted', 'AbortError'));
    const failure = await createApiClient('https://api.example').request({ method: 'GET', path: '/v1/x' }).catch((e: unknown) => e);
    expect(failure).toMatchObject({ name: 'AbortError' });
  });
});

describe('decoding', () => {
  it.each<[string, () => Response, { data?: unknown; error?: unknown }]>([
    ['a 2xx JSON body', () => Response.json({ data: [1] }), { data: { data: [1] } }],
    ['204', () => new Response(null, { status: 204 }), {}],
    ['Content-Length 0', () => new Response('', { status: 200, headers: { 'Content-Length': '0' } }), {}],
    ['an error envelope', () => Response.json({ error: { errorCode: 'a.b', code: 409 } }, { status: 409 }), { error: { error: { errorCode: 'a.b', code: 409 } } }],
    ['a gateway\'s page', () => new Response('<html>Bad Gateway</html>', { status: 502 }), { error: { error: { code: 502 } } }],
    ['a failed answer without content', () => new Response(null, { status: 401 }), { error: { error: { code: 401 } } }],
  ])('%s', async (_name, make, expected) => {
    const { response: _response, ...decoded } = await decodeResponse(make());
    expect(decoded).toEqual(expected);
  });

  it('fails a success whose body is cut off as an answer it cannot read', async () => {
    const decoded = await decodeResponse(new Response('{"data": [{"id": "w1", "lem', { status: 200, headers: { 'Content-Type': 'application/json' } }));
    expect(decoded.data).toBeUndefined();
    expect(decoded.error).toBeInstanceOf(UnreadableAnswerError);
  });

  /** An answer whose status and first bytes came, and whose connection then dropped (as Chromium words it). */
  const breakingOff = (status: number) =>
    new Response(
      new ReadableStream<Uint8Array>({
        start(controller) {
          controller.enqueue(new TextEncoder().encode('{"data": [{"id": "w1", "lem'));
          controller.error(new TypeError('network error'));
        },
      }),
      { status },
    );

  it.each([200, 503])('fails a %s whose body breaks off as a cut-off answer, not as a service out of reach', async (status) => {
    answer = () => breakingOff(status);
    const failure = await createApiClient('https://api.example').request({ method: 'GET', path: '/v1/x' }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(NetworkError);
    expect((failure as NetworkError).reason).toBeInstanceOf(AnswerCutOffError);
    // Still a lost connection for every rule that counts on one (the queues, the resend of a write).
    expect(isNetworkError(failure)).toBe(true);
    expect(failureKindOf(failure)).toBe('cutOff');
  });
});

describe('data operations', () => {
  it('answer data of the body, or the whole body for paged lists', async () => {
    const client = createApiClient('https://api.example');
    answer = () => Response.json({ data: { theme: 'dark' } });
    const theme = v.looseObject({ theme: v.string() });
    expect(await requestData(client, { method: 'GET', path: '/v1/preferences' }, theme)).toEqual({ theme: 'dark' });
    const page = { data: [1, 2], pagination: { page: 1, limit: 20, total: 2 } };
    answer = () => Response.json(page);
    expect(await requestPage(client, { method: 'GET', path: '/v1/user-vocabularies' }, v.number())).toEqual(page);
  });

  it('raise the envelope itself, not wrapped', async () => {
    const envelope = { error: { errorCode: 'vocabulary.vocabulary.not_found', code: 404 } };
    answer = () => Response.json(envelope, { status: 404 });
    await expect(
      requestData(createApiClient('https://api.example'), { method: 'GET', path: '/v1/x' }, v.unknown()),
    ).rejects.toEqual(envelope);
  });
});

describe('deadline', () => {
  const encoder = new TextEncoder();

  /** A fetch that behaves as one whose answer stalls, cancelled as a real one is by its signal. */
  function stallingFetch(stall: 'before-headers' | 'after-headers') {
    return (_input: string, init: RequestInit) =>
      new Promise<Response>((resolve, reject) => {
        const signal = init.signal;
        if (signal?.aborted) {
          reject(signal.reason as Error);
          return;
        }
        if (stall === 'before-headers') {
          signal?.addEventListener('abort', () => reject(signal.reason as Error));
          return;
        }
        const body = new ReadableStream<Uint8Array>({
          start(controller) {
            controller.enqueue(encoder.encode('{"data": {"ha'));
            // As a browser does, the body fails with the reason the request was cancelled for.
            signal?.addEventListener('abort', () => controller.error(signal.reason));
          },
        });
        resolve(new Response(body, { status: 200 }));
      });
  }

  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.setItem(TIME_LIMITS_KEY, JSON.stringify({ requestDeadlineMs: 1_000 }));
  });
  afterEach(() => {
    vi.useRealTimers();
    localStorage.clear();
  });

  it.each(['before-headers', 'after-headers'] as const)(
    'fails an answer that stalls %s as a lost connection once the deadline passes, not before',
    async (stall) => {
      vi.stubGlobal('fetch', stallingFetch(stall));
      let outcome: unknown = 'pending';
      void createApiClient('https://api.example')
        .request({ method: 'GET', path: '/v1/user-vocabularies' })
        .then((result) => result, (error: unknown) => error)
        .then((settled) => {
          outcome = settled;
        });
      await vi.advanceTimersByTimeAsync(999);
      expect(outcome).toBe('pending');
      await vi.advanceTimersByTimeAsync(1);
      expect(outcome).toBeInstanceOf(NetworkError);
      expect(isNetworkError(outcome)).toBe(true);
      // A body cut short by the deadline is a stall, not an answer that broke off.
      expect(failureKindOf(outcome)).toBe('timedOut');
    },
  );

  it.each(['before-headers', 'after-headers'] as const)('lets a cancellation by the caller %s stay a cancellation, whatever its reason', async (stall) => {
    vi.stubGlobal('fetch', stallingFetch(stall));
    for (const reason of [new DOMException('gone', 'AbortError'), new Error('the screen went away')]) {
      const controller = new AbortController();
      const failure = createApiClient('https://api.example')
        .request({ method: 'GET', path: '/v1/x', signal: controller.signal })
        .catch((error: unknown) => error);
      await vi.advanceTimersByTimeAsync(0);
      controller.abort(reason);
      expect(await failure).toBe(reason);
    }
  });

  it('leaves an answer that came in time alone', async () => {
    const result = await createApiClient('https://api.example').request({ method: 'GET', path: '/v1/x' });
    await vi.advanceTimersByTimeAsync(5_000);
    expect(result.data).toEqual({ data: { ok: true } });
    expect(sent[0]?.signal.aborted).toBe(false);
  });

  it.each<[string, string | null, number]>([
    ['no stored limit', null, DEFAULT_TIME_LIMITS.requestDeadlineMs],
    ['a shorter one', '{"requestDeadlineMs": 1500}', 1_500],
    ['one past the default', '{"requestDeadlineMs": 600000}', DEFAULT_TIME_LIMITS.requestDeadlineMs],
    ['zero', '{"requestDeadlineMs": 0}', DEFAULT_TIME_LIMITS.requestDeadlineMs],
    ['a text', '{"requestDeadlineMs": "5"}', DEFAULT_TIME_LIMITS.requestDeadlineMs],
    ['no JSON', 'fast', DEFAULT_TIME_LIMITS.requestDeadlineMs],
  ])('takes the deadline from %s', (_case, stored, expected) => {
    localStorage.clear();
    if (stored !== null) localStorage.setItem(TIME_LIMITS_KEY, stored);
    expect(timeLimits().requestDeadlineMs).toBe(expected);
  });
});
