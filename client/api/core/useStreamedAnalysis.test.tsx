import * as v from 'valibot';
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useStreamedAnalysis } from './useStreamedAnalysis';

const OPTIONS = { apiUrl: 'https://api.example', streamPath: '/v1/x/stream', plainPath: '/v1/x', schema: v.looseObject({ lemma: v.string() }) };

function sseResponse(text: string): Response {
  return new Response(text, { status: 200, headers: { 'Content-Type': 'text/event-stream' } });
}

afterEach(() => vi.unstubAllGlobals());

describe('useStreamedAnalysis', () => {
  it('exposes partial and final results and ends streaming', async () => {
    vi.stubGlobal('fetch', async () => sseResponse('event: partial\ndata: {"lemma":"a"}\n\nevent: final\ndata: {"lemma":"a","ipa":"x"}\n\n'));
    const { result } = renderHook(() => useStreamedAnalysis<{ word: string }, { lemma: string }>(OPTIONS));
    await act(async () => {
      await result.current.start({ word: 'a' });
    });
    expect(result.current).toMatchObject({ partial: { lemma: 'a' }, data: { lemma: 'a', ipa: 'x' }, isStreaming: false, error: null });
  });

  it('cancels the request in flight when the screen goes away', async () => {
    let signal: AbortSignal | undefined;
    vi.stubGlobal('fetch', (_url: string, init: RequestInit) => {
      signal = init.signal ?? undefined;
      return new Promise<Response>((_resolve, reject) => signal?.addEventListener('abort', () => reject(signal?.reason as Error)));
    });
    const { result, unmount } = renderHook(() => useStreamedAnalysis<{ word: string }, unknown>(OPTIONS));
    let pending: Promise<unknown> = Promise.resolve();
    act(() => {
      pending = result.current.start({ word: 'a' }).catch((error: unknown) => error);
    });
    await waitFor(() => expect(signal).toBeDefined());
    unmount();
    expect(signal?.aborted).toBe(true);
    expect(await pending).toMatchObject({ name: 'AbortError' });
  });
});
