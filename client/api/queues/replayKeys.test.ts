import { beforeEach, describe, expect, it } from 'vitest';
import { NetworkError, type ApiClient, type RequestDescription } from '@/api/core';
import type { CreateVocabularyPayload } from '@/api/vocabulary/types';
import { drainPendingAttempts, enqueuePendingAttempt, enqueuePendingCompletion, listPendingAttempts, listPendingCompletions } from './pendingAttempts';
import { drainPendingVocabularies, enqueuePendingVocabulary, listPendingVocabularies } from './pendingVocabularies';
import { signedIn } from './sessions.testing';

// A replayed write carries its queue entry's id as its key, the same on every send, so a
// service that already took it (its answer lost on the way back) takes it only once.

type Reply = number | 'network';

/** Answers each request with the next scripted reply (200 once the script runs out) and keeps the keys sent. */
function scriptedClient(script: Reply[]) {
  const keys: Array<[string, string | undefined]> = [];
  const client: ApiClient = {
    baseUrl: 'http://service.test',
    use: () => undefined,
    async request<T>(request: RequestDescription) {
      keys.push([request.path, request.idempotencyKey]);
      const reply = script.shift() ?? 200;
      if (reply === 'network') throw new NetworkError(new TypeError('Failed to fetch'));
      const response = new Response(null, { status: reply });
      return reply < 300 ? { data: {} as T, response } : { error: { error: { code: reply } }, response };
    },
  };
  return { client, keys };
}

beforeEach(() => localStorage.clear());

describe('keys of replayed writes', () => {
  it.each<{ case: string; first: Reply }>([
    { case: 'a lost connection', first: 'network' },
    { case: 'a service that is down', first: 503 },
  ])('a saved word is sent with its entry id, again after $case', async ({ first }) => {
    const entry = await enqueuePendingVocabulary({ lemma: 'x' } as unknown as CreateVocabularyPayload, 'u1');
    const { client, keys } = scriptedClient([first]);
    await drainPendingVocabularies(client, signedIn('u1'));
    expect(await listPendingVocabularies()).toHaveLength(1);
    await drainPendingVocabularies(client, signedIn('u1'));
    expect(keys).toEqual([
      ['/v1/vocabularies', entry.id],
      ['/v1/vocabularies', entry.id],
    ]);
    expect(await listPendingVocabularies()).toEqual([]);
  });

  it('a word queued with the key of a save that went out keeps that key', async () => {
    await enqueuePendingVocabulary({ lemma: 'x' } as unknown as CreateVocabularyPayload, 'u1', '1700000000000-sentkey');
    const { client, keys } = scriptedClient([]);
    await drainPendingVocabularies(client, signedIn('u1'));
    expect(keys).toEqual([['/v1/vocabularies', '1700000000000-sentkey']]);
  });

  it('answers and completions are sent with their entry ids, again after a lost connection', async () => {
    const answer = await enqueuePendingAttempt({ sessionId: 's1', itemId: 'i1', submittedAnswer: { text: 'a' }, responseTimeMs: 5, userId: 'u1' });
    const completion = await enqueuePendingCompletion('s1', 'u1');
    const { client, keys } = scriptedClient([200, 'network']);
    await drainPendingAttempts(client, signedIn('u1'));
    await drainPendingAttempts(client, signedIn('u1'));
    const attempts = '/v1/exercises/sessions/{id}/items/{itemId}/attempts';
    const complete = '/v1/exercises/sessions/{id}/complete';
    expect(keys).toEqual([
      [attempts, answer.id],
      [complete, completion.id],
      [complete, completion.id],
    ]);
    expect([await listPendingAttempts(), await listPendingCompletions()]).toEqual([[], []]);
  });
});
