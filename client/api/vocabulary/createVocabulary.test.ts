import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook } from '@testing-library/react';
import { createElement, type ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '../auth';
import { NetworkError, UnconfirmedWriteError } from '../core';
import { isQueueStorageError, listPendingVocabularies } from '../queues';
import * as queueLoader from '../queues/loadOfflineQueues';
import { saveVocabulary, useCreateVocabularyMutation } from './createVocabulary';
import { fakeApiClient, type FakeAnswer } from './fakeApiClient';
import type { CreateVocabularyPayload } from './types';

const payload: CreateVocabularyPayload = {
  language: 'en',
  lemma: 'persistent',
  sourceText: 'A persistent rumour.',
  captureSource: { captureSurface: 'desktop' },
};

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('saveVocabulary', () => {
  it('posts the payload and answers the saved entry', async () => {
    const saved = { id: 'uv1', vocabularyId: 'v1', createdAt: '', vocabulary: { lemma: 'persistent' } };
    const { client, requests } = fakeApiClient(() => ({ data: { data: saved } }));
    await expect(saveVocabulary(client, payload, 'user-1')).resolves.toEqual({ status: 'saved', vocabulary: saved });
    expect(requests).toEqual([{ method: 'POST', path: '/v1/vocabularies', body: payload, idempotencyKey: expect.any(String) }]);
    expect(await listPendingVocabularies()).toEqual([]);
  });

  it('gives every save a key of its own', async () => {
    const { client, requests } = fakeApiClient(() => ({ data: { data: { id: 'uv1', vocabularyId: 'v1', createdAt: '', vocabulary: {} } } }));
    await saveVocabulary(client, payload, 'user-1');
    await saveVocabulary(client, payload, 'user-1');
    const [first, second] = requests.map((request) => request.idempotencyKey);
    expect(first).toMatch(/^\d+-[0-9a-z]+$/);
    expect(second).not.toBe(first);
  });

  it.each([
    ['offline', false],
    ['unconfirmed', true],
  ] as const)('queues the save under the learner, with the key it was sent with, when the network fails (%s)', async (cause, online) => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
    const { client, requests } = fakeApiClient(() => Promise.reject(new NetworkError(new TypeError('Failed to fetch'))));
    await expect(saveVocabulary(client, payload, 'user-1')).resolves.toEqual({ status: 'queued', cause, entryId: expect.any(String) });
    const queued = await listPendingVocabularies();
    expect(queued).toHaveLength(1);
    expect(queued[0]).toMatchObject({ payload, userId: 'user-1', id: requests[0]?.idempotencyKey });
    expect(requests.map((request) => request.idempotencyKey)).toEqual([queued[0]?.id, queued[0]?.id]);
  });

  it.each<[string, FakeAnswer | 'drop']>([
    ['dropped', 'drop'],
    ['answered by a gateway 504', { error: '<html>Gateway Timeout</html>', status: 504 }],
  ])('sends a save whose answer was %s again with its key, and answers what the service stored', async (_name, lost) => {
    const saved = { id: 'uv1', vocabularyId: 'v1', createdAt: '', vocabulary: { lemma: 'persistent' } };
    const answers: Array<FakeAnswer | 'drop'> = [lost, { data: { data: saved }, status: 201 }];
    const { client, requests } = fakeApiClient(() => {
      const next = answers.shift();
      if (next === 'drop' || next === undefined) throw new NetworkError(new TypeError('Failed to fetch'));
      return next;
    });
    await expect(saveVocabulary(client, payload, 'user-1', 'key-1')).resolves.toEqual({ status: 'saved', vocabulary: saved });
    expect(requests.map((request) => request.idempotencyKey)).toEqual(['key-1', 'key-1']);
    expect(await listPendingVocabularies()).toEqual([]);
  });

  it('keeps nothing for nobody: with no learner signed in, a save whose answer was lost fails as it came', async () => {
    const { client } = fakeApiClient(() => Promise.reject(new NetworkError(new TypeError('Failed to fetch'))));
    await expect(saveVocabulary(client, payload, null)).rejects.toBeInstanceOf(UnconfirmedWriteError);
    expect(await listPendingVocabularies()).toEqual([]);
  });

  it('raises a refusal of the service as it came and queues nothing', async () => {
    const envelope = { error: { errorCode: 'vocabulary.duplicate', message: 'Already saved', code: 409 } };
    const { client } = fakeApiClient(() => ({ error: envelope }));
    await expect(saveVocabulary(client, payload, 'user-1')).rejects.toBe(envelope);
    expect(await listPendingVocabularies()).toEqual([]);
  });
});

describe('useCreateVocabularyMutation', () => {
  const saved = { id: 'uv1', vocabularyId: 'v1', createdAt: '', vocabulary: { lemma: 'persistent' } };

  beforeEach(() => useAuthStore.setState({ isLoading: false, isAuthenticated: true, user: { id: 'user-1', roles: [] }, accessToken: 'token' }));

  function renderSave(answer: () => FakeAnswer | Promise<FakeAnswer>) {
    const { client, requests } = fakeApiClient(answer);
    const queryClient = new QueryClient({ defaultOptions: { mutations: { retry: false } } });
    const wrapper = ({ children }: { children: ReactNode }) => createElement(QueryClientProvider, { client: queryClient }, children);
    const { result } = renderHook(() => useCreateVocabularyMutation(client), { wrapper });
    const save = (body = payload) => act(() => result.current.mutateAsync(body).catch((error: unknown) => error));
    return { save, keys: () => requests.map((request) => request.idempotencyKey) };
  }

  it.each<[string, () => { mockRestore: () => void }]>([
    [
      'the device storage is full',
      () =>
        vi.spyOn(IDBObjectStore.prototype, 'add').mockImplementation(() => {
          throw new DOMException('The disk is full', 'QuotaExceededError');
        }),
    ],
    [
      'the queues could not be fetched',
      () => vi.spyOn(queueLoader, 'loadOfflineQueues').mockRejectedValue(new TypeError('Failed to fetch dynamically imported module')),
    ],
  ])('saves the same word again under the same key after a save it could neither confirm nor queue (%s)', async (_name, failQueue) => {
    const queueFails = failQueue();
    let online = false;
    const { save, keys } = renderSave(() => {
      if (!online) throw new NetworkError(new TypeError('Failed to fetch'));
      return { data: { data: saved }, status: 201 };
    });
    const failure = await save();
    expect(isQueueStorageError(failure) && failure.queuedBecause).toBe('unconfirmed');
    queueFails.mockRestore();
    online = true;
    expect(await save()).toEqual({ status: 'saved', vocabulary: saved });
    const [first] = keys();
    expect(keys()).toEqual([first, first, first]);
    // Saved, the intent is over: the same word saved later (after a removal) is a new save.
    await save();
    expect(keys()[3]).not.toBe(first);
  });

  it('gives a save the service refused a new key on the next press, and another word its own key', async () => {
    const answers: FakeAnswer[] = [{ error: { error: { code: 409 } }, status: 409 }];
    const { save, keys } = renderSave(() => answers.shift() ?? { data: { data: saved }, status: 201 });
    await save();
    await save();
    await save({ ...payload, lemma: 'rumour' });
    expect(new Set(keys()).size).toBe(3);
  });
});
