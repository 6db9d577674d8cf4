// The writes that create or set something, each with its answer lost once: sent again before
// anything is reported, the same request under the same key, and the service's answer read;
// with the outcome still unknown after that, what the write may have changed is fetched again.
import { QueryClient, QueryClientProvider, type QueryKey } from '@tanstack/react-query';
import { act, renderHook } from '@testing-library/react';
import { createElement, type ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import {
  LEARNING_PROFILES_QUERY_KEY,
  markNotificationsRead,
  NOTIFICATIONS_QUERY_KEY,
  patchPreferences,
  PREFERENCES_QUERY_KEY,
  registerSessionDevice,
  updateLeaderboardName,
  useMarkNotificationsReadMutation,
  useSwitchLearningProfileMutation,
  useUpdatePreferenceMutation,
} from './account';
import { IntentKeys, NetworkError, UnconfirmedWriteError, type ApiClient } from './core';
import { markDialogueHeard } from './dialogues';
import { phraseKeys, updatePhraseSelection, useUpdatePhraseSelectionMutation } from './phrasebook';
import { createChallenge, createShareLink as createPracticeShareLink } from './practice';
import { createShareLink } from './shares';
import { fakeApiClient, type FakeAnswer } from './vocabulary/fakeApiClient';

const PREFERENCES = { onboardingCompletedAt: '2026-01-05T09:00:00.000Z', themeMode: 'dark', completedTours: [] };
const PHRASE = {
  id: 'p1',
  sourceText: 'Viel Glück!',
  sourceLanguage: 'de',
  targetLanguage: 'en',
  renderings: ['Good luck!', 'Break a leg!'].map((text) => ({ text, kind: 'fixed', register: 'informal', literalness: 'idiom_equivalent' })),
  selectedIndex: 1,
  createdAt: '2024-05-01T10:00:00.000Z',
};

const WRITES: Array<[string, FakeAnswer, (client: ApiClient) => Promise<unknown>, unknown]> = [
  // Every write that sets what it carries (PATCH, PUT).
  ['a preferences PATCH', { data: { data: PREFERENCES } }, (client) => patchPreferences(client, { themeMode: 'dark' }), PREFERENCES],
  ['every notification marked read', { data: { data: { marked: 2 } } }, (client) => markNotificationsRead(client, []), undefined],
  ['one notification marked read', { data: { data: { marked: 1 } } }, (client) => markNotificationsRead(client, ['note-1']), undefined],
  ['the rendering of a phrase chosen', { data: { data: PHRASE } }, (client) => updatePhraseSelection(client, 'p1', 1), expect.objectContaining({ id: 'p1', selectedIndex: 1 })],
  ['the leaderboard name', { data: { data: { displayName: 'Ada' } } }, (client) => updateLeaderboardName(client, 'Ada'), 'Ada'],
  ['this device registered', { data: { data: { sessionId: 's1' } } }, (client) => registerSessionDevice(client, { deviceName: 'Quillo on Linux' }), undefined],
  // Writes that create, under their key.
  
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
    // The same request; only the repeat may also end with the press's deadline.
    expect({ ...second, signal: first!.signal }).toEqual(first);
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

describe('a write whose outcome stays unknown', () => {
  type Hook = (client: ApiClient) => { mutateAsync: (variables: never) => Promise<unknown> };
  // Each write that sets something a screen shows, the variables it is sent with, and the cached data it may have changed.
  const SETTERS: Array<[string, Hook, unknown, QueryKey[]]> = [
    ['a preference', useUpdatePreferenceMutation as Hook, { themeMode: 'dark' }, [PREFERENCES_QUERY_KEY]],
    ['notifications marked read', useMarkNotificationsReadMutation as Hook, [], [NOTIFICATIONS_QUERY_KEY]],
    ['the learning profile', useSwitchLearningProfileMutation as Hook, 'fr', [LEARNING_PROFILES_QUERY_KEY, PREFERENCES_QUERY_KEY]],
    ['the rendering of a phrase', useUpdatePhraseSelectionMutation as Hook, { id: 'p1', selectedIndex: 1 }, [phraseKeys.detail('p1')]],
  ];

  async function afterFailure(hook: Hook, variables: unknown, answer: FakeAnswer, keys: QueryKey[]) {
    const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    for (const key of keys) queryClient.setQueryData(key, { cached: true });
    const { client } = fakeApiClient(() => answer);
    const wrapper = ({ children }: { children: ReactNode }) => createElement(QueryClientProvider, { client: queryClient }, children);
    const { result } = renderHook(() => hook(client), { wrapper });
    const failure = await act(() => result.current.mutateAsync(variables as never).catch((error: unknown) => error));
    return { failure, invalidated: keys.map((key) => queryClient.getQueryState(key)?.isInvalidated) };
  }

  it.each(SETTERS)('%s: what it may have changed is fetched again, so the screen shows what the service holds', async (_name, hook, variables, keys) => {
    const { failure, invalidated } = await afterFailure(hook, variables, { error: '<html>504 Gateway Time-out</html>', status: 504 }, keys);
    expect(failure).toBeInstanceOf(UnconfirmedWriteError);
    expect(invalidated).toEqual(keys.map(() => true));
  });

  it.each(SETTERS)('%s: refused, the cached data stays as it was', async (_name, hook, variables, keys) => {
    const { invalidated } = await afterFailure(hook, variables, { error: { error: { errorCode: 'common.validation', code: 400 } }, status: 400 }, keys);
    expect(invalidated).toEqual(keys.map(() => false));
  });
});
