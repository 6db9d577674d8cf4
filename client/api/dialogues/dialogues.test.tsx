import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { IntentKeys } from '../core';
import { fakeApiClient } from '../vocabulary/fakeApiClient';
import { useUpdatePhraseSelectionMutation, phraseKeys, type UserPhrase } from '../phrasebook';
import { detailPollInterval, listPollInterval, markDialogueHeard, useDialogue } from './dialogues';
import type { Dialogue } from './types';

const dialogue = (status: Dialogue['status']) => ({ status }) as Dialogue;

describe('dialogue polling', () => {
  it.each([
    ['a list with a pending dialogue', [dialogue('ready'), dialogue('pending')], 4000],
    ['a list without one', [dialogue('ready'), dialogue('failed')], false],
    ['no list yet', undefined, false],
  ])('polls %s: %s', (_name, list, interval) => expect(listPollInterval(list)).toBe(interval));

  it.each([
    ['pending', 4000],
    ['ready', false],
    ['failed', false],
  ] as const)('polls a %s record: %s', (status, interval) => expect(detailPollInterval(dialogue(status))).toBe(interval));
});

const PENDING: Dialogue = {
  id: 'd1',
  status: 'pending',
  context: 'travel',
  title: '',
  targetLanguage: 'en',
  sourceLanguage: 'de',
  turnCount: 0,
  heardCount: 0,
  turns: [],
};

describe('polling while hidden', () => {
  afterEach(() => {
    vi.restoreAllMocks();
    vi.useRealTimers();
  });

  it('asks again only while the page is shown, and goes on when it is shown again', async () => {
    vi.useFakeTimers();
    let hidden = false;
    vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => (hidden ? 'hidden' : 'visible'));
    const { client, requests } = fakeApiClient(() => ({ data: { data: PENDING } }));
    const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
    renderHook(() => useDialogue(client, 'd1'), { wrapper });
    const settle = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

    await settle(8_100);
    const shown = requests.length;
    expect(shown).toBeGreaterThanOrEqual(3);
    const timersWhileShown = vi.getTimerCount();

    hidden = true;
    act(() => {
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await settle(40_000);
    expect(requests.length).toBe(shown);
    // The poll's own interval goes too, so nothing wakes the hidden page for it.
    expect(vi.getTimerCount()).toBe(timersWhileShown - 1);

    hidden = false;
    act(() => {
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await settle(8_100);
    expect(requests.length).toBeGreaterThan(shown);
    queryClient.clear();
  });
});

describe('marking a dialogue heard', () => {
  it.each([
    ['a service error', () => ({ error: { error: { errorCode: 'dialogue.dialogue.not_found', code: 404 } } })],
    ['a network failure', () => Promise.reject(new TypeError('Failed to fetch'))],
  ])('swallows %s', async (_name, answer) => {
    const { client } = fakeApiClient(answer);
    await expect(markDialogueHeard(client, 'd1', new IntentKeys())).resolves.toBeUndefined();
  });
});

describe('choosing another rendering', () => {
  it('shows the new choice in the cached phrase at once', async () => {
    const saved: UserPhrase = {
      id: 'p1',
      sourceText: 'x',
      sourceLanguage: 'de',
      targetLanguage: 'en',
      renderings: [],
      selectedIndex: 2,
      createdAt: '2026-01-01T00:00:00Z',
    };
    const { client, requests } = fakeApiClient(() => ({ data: { data: saved } }));
    const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    queryClient.setQueryData(phraseKeys.detail('p1'), { ...saved, selectedIndex: 0 });
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
    );
    const { result } = renderHook(() => useUpdatePhraseSelectionMutation(client), { wrapper });
    act(() => result.current.mutate({ id: 'p1', selectedIndex: 2 }));
    await waitFor(() => expect(queryClient.getQueryData<UserPhrase>(phraseKeys.detail('p1'))?.selectedIndex).toBe(2));
    expect(requests[0]).toMatchObject({ method: 'PATCH', path: '/v1/user-phrases/{id}/selection', body: { selectedIndex: 2 } });
  });
});
