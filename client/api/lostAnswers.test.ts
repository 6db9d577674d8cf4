// The writes that create or set something, each with its answer lost once: sent again before
// anything is reported, the same request under the same key, and the service's answer read.
import { describe, expect, it } from 'vitest';
import { patchPreferences } from './account';
import { IntentKeys, NetworkError, UnconfirmedWriteError, type ApiClient } from './core';
import { markDialogueHeard } from './dialogues';
import { createChallenge, createShareLink as createPracticeShareLink } from './practice';
import { createShareLink } from './shares';
import { fakeApiClient, type FakeAnswer } from './vocabulary/fakeApiClient';

const PREFERENCES = { themeMode: 'dark', completedTours: [] };

const WRITES: Array<[string, FakeAnswer, (client: ApiClient) => Promise<unknown>, unknown]> = [
  ['a preferences PATCH', { data: { data: PREFERENCES } }, (client) => patchPreferences(client, { themeMode: 'dark' }), PREFERENCES],
  ['a duel', { data: { data: { token: 'tok-1' } }, status: 201 }, (client) => createChallenge(client, 's1', 'Ada'), 'tok-1'],
  ['a share link', { data: { data: { url: 'https://quillo.test/s/1' } }, status: 201 }, (client) => createShareLink(client, 'Vocabulary', 'v1'), { url: 'https://quillo.test/s/1' }],
  ['a practice share link', { data: { data: { url: 'https://quillo.test/s/2' } }, status: 201 }, (client) => createPracticeShareLink(client, 'PracticeSession', 'p1'), 'https://quillo.test/s/2'],
  ['a dialogue heard', { status: 204 }, (client) => markDialogueHeard(client, 'd1', new IntentKeys()), undefined],
];

const LOSSES: Array<[string, () => FakeAnswer]> = [
  ['a dropped connection', () => {
    throw new NetworkError(new TypeError('Failed to fetch'));
  }],
  ['a gateway 504', () => ({ error: '<html>504 Gateway Time-out</html>', status: 504 })],
];

describe.each(LOSSES)('a write whose answer is lost to %s', (_loss, lose) => {
  it.each(WRITES)('%s is sent again, the same, before anything is reported', async (_name, answer, write, value) => {
    let sent = 0;
    const { client, requests } = fakeApiClient(() => (sent++ === 0 ? lose() : answer));
    await expect(write(client)).resolves.toEqual(value);
    expect(requests).toHaveLength(2);
    const [first, second] = requests;
    expect(second).toEqual(first);
    // A write that creates carries its key; a PATCH sets the same fields again without one.
    if (first!.method === 'POST') expect(first!.idempotencyKey).toMatch(/./);
  });
});

describe('a write whose second send is lost too', () => {
  it.each(WRITES.filter(([name]) => name !== 'a dialogue heard'))('%s is reported as unconfirmed, and the next press keeps the key', async (_name, answer, write, value) => {
    const { client, requests } = fakeApiClient(() => ({ error: '<html>502 Bad Gateway</html>', status: 502 }));
    await expect(write(client)).rejects.toBeInstanceOf(UnconfirmedWriteError);
    const retry = fakeApiClient(() => answer);
    await expect(write(retry.client)).resolves.toEqual(value);
    expect(retry.requests[0]!.idempotencyKey).toBe(requests[0]!.idempotencyKey);
  });
});
