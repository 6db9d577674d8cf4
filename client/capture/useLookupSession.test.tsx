import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '../api/auth';
import { NetworkError, type RequestDescription } from '../api/core';
import { listPendingVocabularies } from '../api/queues';
import { fakeApiClient, type FakeAnswer } from '../api/vocabulary/fakeApiClient';
import { loadLanguageDetector } from './languageDetector';
import { useLookupSession, type LookupSessionOptions } from './useLookupSession';

const TEXT = 'The persistent rumour spread. Nobody knew its source.';
const partialFrame = { lemma: 'persistent', definition: 'continuing' };
const finalFrame = { ...partialFrame, language: 'en', cefrLevel: 'b2', examples: ['A persistent cough.'] };

/** A stream the test feeds frame by frame. */
function streamingService() {
  const bodies: unknown[] = [];
  let push: (text: string) => void = () => undefined;
  let end: () => void = () => undefined;
  const fetchMock = vi.fn(async (_url: string, init: RequestInit) => {
    bodies.push(JSON.parse(String(init.body)));
    const stream = new ReadableStream<Uint8Array>({
      start(controller) {
        const encoder = new TextEncoder();
        push = (text) => controller.enqueue(encoder.encode(text));
        end = () => controller.close();
      },
    });
    return new Response(stream, { status: 200, headers: { 'Content-Type': 'text/event-stream' } });
  });
  vi.stubGlobal('fetch', fetchMock);
  const frame = (event: string, data: unknown) => act(async () => push(`event: ${event}\ndata: ${JSON.stringify(data)}\n\n`));
  return { bodies, fetchMock, frame, end: () => act(async () => end()) };
}

function serviceAnswering(save: (request: RequestDescription) => FakeAnswer | Promise<FakeAnswer>) {
  return fakeApiClient((request) => {
    if (request.path === '/v1/preferences/profiles') {
      return { data: { data: [{ id: 'p-en', targetLanguage: 'en', isDefault: true, archivedAt: null }] } };
    }
    if (request.path === '/v1/onboarding/options') return { data: { data: { targetLanguages: [] } } };
    return save(request);
  });
}

/** The service's answer to a save. */
const SAVED = { id: 'uv1', vocabularyId: 'v1', createdAt: '2026-06-10T10:00:00Z', vocabulary: { lemma: 'persistent' } };

function renderSession(options: Partial<LookupSessionOptions>, save = (_r: RequestDescription): FakeAnswer | Promise<FakeAnswer> => ({ data: { data: SAVED } })) {
  const { client, requests } = serviceAnswering(save);
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
  );
  const initial: LookupSessionOptions = { sourceText: TEXT, sourceUrl: 'https://example.com/news', variant: 'panel', client, apiUrl: 'http://service.test', ...options };
  const hook = renderHook((props: LookupSessionOptions) => useLookupSession(props), { wrapper, initialProps: initial });
  return { ...hook, requests, initial };
}

/** Taps one token, looks it up and waits for the final analysis. */
async function lookUpToFinal(
  result: { current: ReturnType<typeof useLookupSession> },
  service: ReturnType<typeof streamingService>,
  tokenIndex: number,
) {
  act(() => result.current.toggleToken(result.current.tokens[tokenIndex]!));
  act(() => result.current.lookUp());
  await waitFor(() => expect(service.bodies).toHaveLength(1));
  await service.frame('final', finalFrame);
  await service.end();
  await waitFor(() => expect(result.current.analysis.data).toBeTruthy());
}

// The capture window prefetches the language identifier once its first screen stands; nothing
// is looked up while a text waits for it.
beforeAll(() => loadLanguageDetector());
beforeEach(() => {
  localStorage.clear();
  useAuthStore.setState({ isLoading: false, isAuthenticated: true, user: { id: 'user-1', roles: [] }, accessToken: 'token' });
});
afterEach(() => vi.unstubAllGlobals());

describe('useLookupSession', () => {
  it('looks up the selection, fills in from partial frames and saves the final analysis', async () => {
    const service = streamingService();
    const { result, requests } = renderSession({});
    await waitFor(() => expect(result.current.destination.profile?.id).toBe('p-en'));
    act(() => result.current.toggleToken(result.current.tokens[1]!));
    expect(result.current.selectedText).toBe('persistent');

    act(() => result.current.lookUp());
    await waitFor(() => expect(service.bodies).toHaveLength(1));
    expect(service.bodies[0]).toEqual({
      word: 'persistent',
      selectedText: 'The persistent rumour spread. Nobody knew its source.',
      profileId: 'p-en',
    });

    await service.frame('partial', partialFrame);
    await waitFor(() => expect(result.current.mode).toBe('result'));
    expect(result.current.shownAnalysis).toEqual(partialFrame);
    await act(() => result.current.saveWord());
    expect(requests.some((r) => r.path === '/v1/vocabularies')).toBe(false);

    await service.frame('final', finalFrame);
    await service.end();
    await waitFor(() => expect(result.current.analysis.data).toEqual(finalFrame));
    await act(() => result.current.saveWord());
    expect(result.current.saveStatus).toBe('saved');
    const saveRequest = requests.find((r) => r.path === '/v1/vocabularies');
    expect(saveRequest?.body).toMatchObject({
      lemma: 'persistent',
      cefrLevel: 'b2',
      examples: ['A persistent cough.'],
      profileId: 'p-en',
      sourceText: TEXT,
      captureSource: { captureSurface: 'web', sourceUrl: 'https://example.com/news', sourceHost: 'example.com', sourcePlatform: 'other' },
    });

    act(() => result.current.showCapture());
    act(() => result.current.lookUp());
    expect(result.current.mode).toBe('result');
    expect(service.fetchMock).toHaveBeenCalledTimes(1);
  });

  it('queues a save made offline and reports it as pending', async () => {
    const service = streamingService();
    const { result } = renderSession({}, () => Promise.reject(new NetworkError(new TypeError('Failed to fetch'))));
    await lookUpToFinal(result, service, 2);
    await act(() => result.current.saveWord());
    expect(result.current.saveStatus).toBe('queued');
    expect(await listPendingVocabularies()).toHaveLength(1);
  });

  it('keeps the status idle after a refused save so it can be retried', async () => {
    const service = streamingService();
    let refuse = true;
    const { result } = renderSession({}, () =>
      refuse ? { error: { error: { errorCode: 'x', code: 409 } } } : { data: { data: SAVED } },
    );
    await lookUpToFinal(result, service, 0);
    await act(() => result.current.saveWord());
    expect(result.current.saveStatus).toBe('idle');
    await waitFor(() => expect(result.current.save.error).toBeTruthy());
    refuse = false;
    await act(() => result.current.saveWord());
    expect(result.current.saveStatus).toBe('saved');
  });

  it('sends the context around a hyphenated selection', async () => {
    const service = streamingService();
    const filler = Array.from({ length: 30 }, (_, i) => `Filler sentence ${i} goes on.`).join(' ');
    const text = `${filler} It is a well-known fact. The end.`;
    const { result } = renderSession({ sourceText: text, variant: 'page' });
    const well = result.current.tokens.findIndex((t) => t.value === 'well');
    act(() => result.current.toggleToken(result.current.tokens[well]!));
    act(() => result.current.toggleToken(result.current.tokens[well + 1]!));
    act(() => result.current.lookUp());
    await waitFor(() => expect(service.bodies).toHaveLength(1));
    expect(service.bodies[0]).toMatchObject({
      word: 'well known',
      selectedText: 'Filler sentence 29 goes on. It is a well-known fact. The end.',
    });
  });

  it('preselects the initial word on the page and starts afresh on a new text', async () => {
    streamingService();
    const { result, rerender, initial } = renderSession({ variant: 'page', initialWord: ' RUMOUR ' });
    expect(result.current.selectedText).toBe('rumour');
    act(() => result.current.toggleToken(result.current.tokens[3]!));
    expect(result.current.selection).toEqual({ start: 2, length: 2 });
    rerender({ ...initial, variant: 'page', initialWord: ' RUMOUR ', sourceText: 'Another rumour here.' });
    await waitFor(() => expect(result.current.selection).toEqual({ start: 1, length: 1 }));
    expect(result.current.mode).toBe('capture');
    expect(result.current.lookedUpWord).toBeNull();
  });
});

describe('useLookupSession: adding the text language', () => {
  it('looks up with the profile of the language just added', async () => {
    const service = streamingService();
    let profiles = [
      { id: 'p-en', targetLanguage: 'en', isDefault: true, archivedAt: null },
      { id: 'p-fr', targetLanguage: 'fr', isDefault: false, archivedAt: null },
    ];
    const { client } = fakeApiClient((request) => {
      if (request.path === '/v1/preferences/profiles') return { data: { data: profiles } };
      if (request.path === '/v1/onboarding/options') return { data: { data: { targetLanguages: [{ code: 'de' }] } } };
      if (request.method === 'PATCH') {
        profiles = [...profiles.map((p) => ({ ...p, isDefault: false })), { id: 'p-de', targetLanguage: 'de', isDefault: true, archivedAt: null }];
        return { data: { data: { onboardingCompletedAt: '2026-01-05T09:00:00.000Z', targetLanguage: 'de' } } };
      }
      return { data: { data: {} } };
    });
    const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
    );
    const sourceText = 'Ich habe heute leider keine Zeit für dich, mein Freund.';
    const { result } = renderHook(
      () => useLookupSession({ sourceText, sourceUrl: null, variant: 'panel', client, apiUrl: 'http://service.test' }),
      { wrapper },
    );
    await waitFor(() => expect(result.current.destination.profile?.id).toBe('p-en'));
    expect(result.current.stateCopy.isActionable).toBe(true);
    act(() => result.current.toggleToken(result.current.tokens[4]!));
    act(() => result.current.runPrimary());
    await waitFor(() => expect(service.bodies).toHaveLength(1));
    expect(service.bodies[0]).toMatchObject({ word: 'keine', profileId: 'p-de' });
  });
});
