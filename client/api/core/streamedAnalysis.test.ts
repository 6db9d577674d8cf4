import { afterEach, describe, expect, it, vi } from 'vitest';
import { createStreamedAnalysis } from './streamedAnalysis';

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
    const analysis = createStreamedAnalysis<{ word: string }, { lemma: string }>({
      apiUrl: 'https://api.example',
      streamPath: '/v1/x/stream',
      plainPath: '/v1/x',
    });
    const partials: unknown[] = [];
    analysis.subscribe(() => partials.push(analysis.getState().partial));
    expect(await analysis.start({ word: 'a' })).toEqual({ lemma: 'a', definition: 'plain' });
    expect(partials).toContainEqual({ lemma: 'a' });
    expect(paths).toEqual(['/v1/x/stream', '/v1/x']);
    expect(analysis.getState()).toMatchObject({ partial: null, isStreaming: false, error: null });
  });
});
