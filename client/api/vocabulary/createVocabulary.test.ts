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
    expect(requests).toEqual([{ method: 'POST', path: '/v1/vocabularies', body: payload }]);
    expect(await listPendingVocabularies()).toEqual([]);
  });

  it('queues the save under the learner when the network fails', async () => {
    const { client } = fakeApiClient(() => Promise.reject(new NetworkError(new TypeError('Failed to fetch'))));
    await expect(saveVocabulary(client, payload, 'user-1')).resolves.toEqual({ status: 'queued' });
    const queued = await listPendingVocabularies();
    expect(queued).toHaveLength(1);
    expect(queued[0]).toMatchObject({ payload, userId: 'user-1' });
  });

  it('raises a refusal of the service as it came and queues nothing', async () => {
    const envelope = { error: { errorCode: 'vocabulary.duplicate', message: 'Already saved', code: 409 } };
    const { client } = fakeApiClient(() => ({ error: envelope }));
    await expect(saveVocabulary(client, payload, 'user-1')).rejects.toBe(envelope);
    expect(await listPendingVocabularies()).toEqual([]);
  });
});
