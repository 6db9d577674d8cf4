import * as v from 'valibot';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { UnreadableAnswerError } from './answer';
import { failureKindOf } from './failureKind';
import { isNetworkError } from './networkError';
import { createStreamedAnalysis } from './streamedAnalysis';
import { TIME_LIMITS_KEY } from './timeLimits';

const LEMMA = v.looseObject({ lemma: v.string() });

/** An analysis of `/v1/x`, streamed from `/v1/x/stream`. */
function newAnalysis() {
  return createStreamedAnalysis<{ word: string }, { lemma: string }>({
    apiUrl: 'https://api.example',
    streamPath: '/v1/x/stream',
    plainPath: '/v1/x',
    schema: LEMMA,
  });
}

/** A new analysis and the partials it shows, in order. */
function watchedAnalysis() {
  const analysis = newAnalysis();
  const partials: unknown[] = [];
  analysis.subscribe(() => partials.push(analysis.getState().partial));
  return { analysis, partials };
}

function analysisOf(stream: string, plain: () => Response = () => Response.json({ data: { lemma: 'plain' } })) {
  const paths: string[] = [];
  vi.stubGlobal('fetch', async (url: string) => {
    paths.push(new URL(url).pathname);
    if (!url.endsWith('/stream')) return plain();
    return new Response(stream, { headers: { 'Content-Type': 'text/event-stream' } });
  });
  return { ...watchedAnalysis(), paths };
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.unstubAllGlobals());

describe('streamed analysis', () => {
  it('falls back to the plain request when the connection drops mid-stream', async () => {
    const paths: string[] = [];
    vi.stubGlobal('fetch', async (url: string) => {
      paths.push(new URL(url).pathname);
      if (url.endsWith('/stream')) {
        let pulls = 0;
        const body = new ReadableStream<Uint8Array>({
          pull(controller) {
            pulls += 1;
            if (pulls === 1) controller.enqueue(new TextEncoder().encode('event: partial\ndata: {"lemma":"a"}\n\n'));
            else controller.error(new TypeError('terminated'));
          },
        });
        return new Response(body, { headers: { 'Content-Type': 'text/event-stream' } });
      }
      return Response.json({ data: { lemma: 'a', definition: 'plain' } });
    });
    const { analysis, partials } = watchedAnalysis();
    expect(await analysis.start({ word: 'a' })).toEqual({ lemma: 'a', definition: 'plain' });
    expect(partials).toContainEqual({ lemma: 'a' });
    expect(paths).toEqual(['/v1/x/stream', '/v1/x']);
    expect(analysis.getState()).toMatchObject({ partial: null, isStreaming: false, error: null });
  });

  it('skips a partial that does not fit and shows the next one', async () => {
    const { analysis, partials } = analysisOf(
      'event: partial\ndata: {"lemma":7}\n\nevent: partial\ndata: {"lemma":"b"}\n\nevent: final\ndata: {"lemma":"b"}\n\n',
    );
    expect(await analysis.start({ word: 'b' })).toEqual({ lemma: 'b' });
    expect(partials).not.toContainEqual({ lemma: 7 });
    expect(partials).toContainEqual({ lemma: 'b' });
  });

  it.each([
    ['a final frame that does not fit', 'event: final\ndata: {"lemma":null}\n\n', ['/v1/x/stream']],
    ['a plain answer that does not fit', 'event: partial\ndata: {"lemma":"c"}\n\n', ['/v1/x/stream', '/v1/x']],
  ])('fails with the unreadable-answer error on %s', async (_name, stream, expectedPaths) => {
    const { analysis, paths } = analysisOf(stream, () => Response.json({ data: { lemma: 12 } }));
    const failure = await analysis.start({ word: 'c' }).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(UnreadableAnswerError);
    expect(paths).toEqual(expectedPaths);
    expect(analysis.getState()).toMatchObject({ data: null, isStreaming: false, error: failure });
  });

  it('fails as a cut-off answer when the plain answer breaks off after its status', async () => {
    const breaksOff = () =>
      new Response(
        new ReadableStream<Uint8Array>({
          start(controller) {
            controller.enqueue(new TextEncoder().encode('{"data": {"lem'));
            controller.error(new TypeError('terminated'));
          },
        }),
      );
    const { analysis } = analysisOf('event: partial\ndata: {"lemma":"d"}\n\n', breaksOff);
    const failure = await analysis.start({ word: 'd' }).catch((error: unknown) => error);
    expect(failureKindOf(failure)).toBe('cutOff');
    expect(analysis.getState()).toMatchObject({ isStreaming: false, error: failure });
  });
});

describe('a streamed analysis that stalls', () => {
  const encoder = new TextEncoder();
  type Stall = 'answer' | 'headers' | 'after a partial' | 'never';

  /** A service whose stream and plain request stall as told, cancelled as real requests are by their signal. */
  function stallingService(stream: Exclude<Stall, 'answer'>, plain: Stall) {
    const paths: string[] = [];
    vi.stubGlobal('fetch', (url: string, init: RequestInit) => {
      paths.push(new URL(url).pathname);
      const signal = init.signal;
      const stalls = url.endsWith('/stream') ? stream : plain;
      return new Promise<Response>((resolve, reject) => {
        signal?.addEventListener('abort', () => reject(signal.reason as Error));
        if (stalls === 'headers') return;
        if (!url.endsWith('/stream')) {
          resolve(Response.json({ data: { lemma: 'plain' } }));
          return;
        }
        const body = new ReadableStream<Uint8Array>({
          start(controller) {
            controller.enqueue(encoder.encode('event: partial\ndata: {"lemma":"part"}\n\n'));
            if (stalls === 'never') {
              controller.enqueue(encoder.encode('event: final\ndata: {"lemma":"streamed"}\n\n'));
              controller.close();
            }
            signal?.addEventListener('abort', () => controller.error(new DOMException('aborted', 'AbortError')));
          },
        });
        resolve(new Response(body, { headers: { 'Content-Type': 'text/event-stream' } }));
      });
    });
    return { analysis: newAnalysis(), paths };
  }

  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.setItem(TIME_LIMITS_KEY, JSON.stringify({ requestDeadlineMs: 3_000, streamIdleMs: 1_000 }));
  });
  afterEach(() => {
    vi.useRealTimers();
    localStorage.clear();
  });

  it.each<Exclude<Stall, 'answer'>>(['headers', 'after a partial'])(
    'falls back to the plain request once the stream stalls (%s) past the idle limit',
    async (stream) => {
      const { analysis, paths } = stallingService(stream, 'answer');
      const result = analysis.start({ word: 'a' });
      await vi.advanceTimersByTimeAsync(1_000);
      expect(await result).toEqual({ lemma: 'plain' });
      expect(paths).toEqual(['/v1/x/stream', '/v1/x']);
      expect(analysis.getState()).toMatchObject({ data: { lemma: 'plain' }, isStreaming: false, error: null });
    },
  );

  it('ends in a network error when the plain request stalls too, and the same word can be looked up again', async () => {
    const { analysis } = stallingService('after a partial', 'headers');
    const failure = analysis.start({ word: 'a' }).catch((error: unknown) => error);
    await vi.advanceTimersByTimeAsync(1_000 + 2_999);
    expect(analysis.getState().isStreaming).toBe(true);
    await vi.advanceTimersByTimeAsync(1);
    expect(isNetworkError(await failure)).toBe(true);
    expect(analysis.getState()).toMatchObject({ isStreaming: false, data: null });

    stallingService('never', 'answer');
    expect(await analysis.start({ word: 'a' })).toEqual({ lemma: 'streamed' });
  });
});
