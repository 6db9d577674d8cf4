import { QueryClientProvider, QueryObserver } from '@tanstack/react-query';
import { render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { announceStaleToOtherPages, parseStaleMessage, useStaleFromOtherPages } from './crossWindowStale';
import { createQueryClient } from './queryClient';

const channels: BroadcastChannel[] = [];

/** Another page of the app, on the same channel. */
function otherPage(): BroadcastChannel {
  const channel = new BroadcastChannel('quillo.query-cache');
  channels.push(channel);
  return channel;
}

afterEach(() => {
  for (const channel of channels.splice(0)) channel.close();
});

function Listener() {
  useStaleFromOtherPages();
  return null;
}

describe('stale data announced between pages', () => {
  it.each([
    ['a list of keys', { kind: 'stale', keys: [['user-vocabularies'], ['vocabulary-stats', 'p1']] }, true],
    ['another kind', { kind: 'delete', keys: [['user-vocabularies']] }, false],
    ['a key that is not a list', { kind: 'stale', keys: ['user-vocabularies'] }, false],
    ['an empty key, which would mark everything stale', { kind: 'stale', keys: [[]] }, false],
    ['a key part that is not text', { kind: 'stale', keys: [['user-vocabularies', { a: 1 }]] }, false],
    ['too many keys', { kind: 'stale', keys: Array.from({ length: 17 }, () => ['x']) }, false],
    ['text', 'stale', false],
    ['nothing', null, false],
  ])('%s: accepted %s', (_name, data, accepted) => {
    expect(parseStaleMessage(data) !== null).toBe(accepted);
  });

  it('marks stale what another page announces, fetches entries in use at once, and ignores anything else', async () => {
    const client = createQueryClient();
    const today = vi.fn().mockResolvedValue(['lucid']);
    const profiles = vi.fn().mockResolvedValue([]);
    const observers = [
      new QueryObserver(client, { queryKey: ['user-vocabularies', 'p1', 'today'], queryFn: today }),
      new QueryObserver(client, { queryKey: ['learning-profiles'], queryFn: profiles }),
    ];
    const unsubscribes = observers.map((observer) => observer.subscribe(() => undefined));
    await vi.waitFor(() => expect(today).toHaveBeenCalledTimes(1));
    render(
      <QueryClientProvider client={client}>
        <Listener />
      </QueryClientProvider>,
    );

    const other = otherPage();
    other.postMessage({ kind: 'stale', keys: [[]] });
    other.postMessage({ kind: 'stale', keys: [['user-vocabularies']] });
    await vi.waitFor(() => expect(today).toHaveBeenCalledTimes(2));
    expect(profiles, 'the unchecked message marked nothing').toHaveBeenCalledTimes(1);
    unsubscribes.forEach((unsubscribe) => unsubscribe());
  });

  it('announces to the other pages', async () => {
    const seen: unknown[] = [];
    otherPage().onmessage = (event: MessageEvent) => seen.push(event.data);
    announceStaleToOtherPages([['user-vocabularies'], ['vocabulary-stats']]);
    await vi.waitFor(() => expect(seen).toEqual([{ kind: 'stale', keys: [['user-vocabularies'], ['vocabulary-stats']] }]));
  });
});
