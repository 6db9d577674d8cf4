import { beforeEach, describe, expect, it } from 'vitest';
import { NetworkError } from '../core';
import { listPendingVocabularies } from '../queues';
import { saveVocabulary } from './createVocabulary';
import { fakeApiClient } from './fakeApiClient';
import type { CreateVocabularyPayload } from './types';

const payload: CreateVocabularyPayload = {
  language: 'en',
  lemma: 'persistent',
  sourceText: 'A persistent rumour.',
  captureSource: { captureSurface: 'desktop' },
};

beforeEach(() => localStorage.clear());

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

  it('queues the save under the learner, with the key it was sent with, when the network fails', async () => {
    const { client, requests } = fakeApiClient(() => Promise.reject(new NetworkError(new TypeError('Failed to fetch'))));
    await expect(saveVocabulary(client, payload, 'user-1')).resolves.toEqual({ status: 'queued' });
    const queued = await listPendingVocabularies();
    expect(queued).toHaveLength(1);
    expect(queued[0]).toMatchObject({ payload, userId: 'user-1', id: requests[0]?.idempotencyKey });
  });

  it('raises a refusal of the service as it came and queues nothing', async () => {
    const envelope = { error: { errorCode: 'vocabulary.duplicate', message: 'Already saved', code: 409 } };
    const { client } = fakeApiClient(() => ({ error: envelope }));
    await expect(saveVocabulary(client, payload, 'user-1')).rejects.toBe(envelope);
    expect(await listPendingVocabularies()).toEqual([]);
  });
});
