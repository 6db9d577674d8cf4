import { QueryClient, QueryClientProvider, type InfiniteData } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { isOutcomeUnknown, NetworkError, WriteNotDoneError, type RequestDescription } from '../core';
import {
  bulkDeleteVocabulary,
  deleteVocabulary,
  removeFromListPages,
  useBulkDeleteVocabularyMutation,
  useDeleteVocabularyMutation,
} from './deleteVocabulary';
import { fakeApiClient, type FakeAnswer } from './fakeApiClient';
import type { UserVocabulary, UserVocabularyPage } from './types';

vi.mock('../account', () => ({ useActiveProfileId: () => 'p1' }));

const word = (id: string): UserVocabulary => ({ id, vocabularyId: `v${id}`, createdAt: '', vocabulary: {} });
const page = (ids: string[], total: number): UserVocabularyPage => ({
  data: ids.map(word),
  pagination: { page: 1, limit: 20, total },
});
const list = (...pages: UserVocabularyPage[]): InfiniteData<UserVocabularyPage, number> => ({
  pages,
  pageParams: pages.map((_, i) => i + 1),
});
const shape = (data: InfiniteData<UserVocabularyPage, number> | undefined) =>
  data?.pages.map((p) => [p.data.map((w) => w.id), p.pagination.total]);

describe('removeFromListPages', () => {
  it.each([
    ['the only entry of a page', list(page(['a'], 1)), ['a'], 'single', [[[], 0]]],
    ['a single delete lowers every page by one', list(page(['a', 'b'], 4), page(['c'], 4)), ['a'], 'single', [[['b'], 3], [['c'], 3]]],
    ['even when the entry is on no page', list(page(['a'], 1)), ['z'], 'single', [[['a'], 0]]],
    ['a bulk delete lowers each page by what it lost', list(page(['a', 'b'], 5), page(['c', 'd'], 5)), ['a', 'b', 'x'], 'bulk', [[[], 3], [['c', 'd'], 5]]],
    ['never below zero', list(page([], 0)), ['a'], 'single', [[[], 0]]],
  ] as const)('%s', (_name, data, ids, rule, expected) => {
    expect(shape(removeFromListPages(data, new Set(ids), rule))).toEqual(expected);
  });
});

function setup(answer: (request: RequestDescription) => FakeAnswer | Promise<FakeAnswer>) {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  const { client, requests } = fakeApiClient(answer);
  const filtersKey = ['user-vocabularies', 'p1', { cefrLevels: [] }];
  const otherProfileKey = ['user-vocabularies', 'p2', { cefrLevels: [] }];
  queryClient.setQueryData(filtersKey, list(page(['a', 'b'], 2)));
  queryClient.setQueryData(otherProfileKey, list(page(['a'], 1)));
  queryClient.setQueryData(['user-vocabularies', 'p1', 'a'], word('a'));
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
  );
  return { queryClient, client, requests, wrapper, filtersKey, otherProfileKey };
}

describe('useDeleteVocabularyMutation', () => {
  it('removes the entry at once and keeps it gone after the service agrees', async () => {
    let release: (value: FakeAnswer) => void = () => undefined;
    const { queryClient, client, wrapper, filtersKey, otherProfileKey, requests } = setup(
      () => new Promise((resolve) => (release = resolve)),
    );
    const { result } = renderHook(() => useDeleteVocabularyMutation(client), { wrapper });
    act(() => result.current.mutate('a'));
    await waitFor(() => expect(shape(queryClient.getQueryData(filtersKey))).toEqual([[['b'], 1]]));
    expect(shape(queryClient.getQueryData(otherProfileKey))).toEqual([[['a'], 1]]);
    expect(queryClient.getQueryData(['user-vocabularies', 'p1', 'a'])).toEqual(word('a'));
    release({ data: undefined });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(requests[0]).toMatchObject({ method: 'DELETE', path: '/v1/user-vocabularies/{id}', pathValues: { id: 'a' } });
    expect(queryClient.getQueryState(filtersKey)?.isInvalidated).toBe(true);
  });

  it('puts the lists back when the delete fails', async () => {
    const { queryClient, client, wrapper, filtersKey } = setup(() => ({ error: { error: { code: 500 } } }));
    const { result } = renderHook(() => useDeleteVocabularyMutation(client), { wrapper });
    act(() => result.current.mutate('a'));
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(result.current.error).toEqual({ error: { code: 500 } });
    expect(shape(queryClient.getQueryData(filtersKey))).toEqual([[['a', 'b'], 2]]);
  });
});

describe('useBulkDeleteVocabularyMutation', () => {
  it('answers the deleted count, 0 when absent', async () => {
    const { client, wrapper, requests } = setup(() => ({ data: { data: {} } }));
    const { result } = renderHook(() => useBulkDeleteVocabularyMutation(client), { wrapper });
    let deleted: number | undefined;
    await act(async () => {
      deleted = await result.current.mutateAsync(['a', 'b']);
    });
    expect(deleted).toBe(0);
    expect(requests[0]).toMatchObject({ method: 'POST', path: '/v1/user-vocabularies/bulk-delete', body: { ids: ['a', 'b'] } });
  });
});

describe('a delete whose answer is lost', () => {
  const lost: FakeAnswer = { error: '<html>502 Bad Gateway</html>', status: 502 };
  const held: FakeAnswer = { data: { data: { id: 'x', vocabularyId: 'v', createdAt: '', vocabulary: {} } } };
  const gone: FakeAnswer = { error: { error: { errorCode: 'vocabulary.vocabulary.not_found', code: 404 } }, status: 404 };

  /** The delete's answer is lost; each entry then reads back as `entries` says. */
  function readingBack(entries: Record<string, FakeAnswer | 'drop'>) {
    return fakeApiClient((request) => {
      if (request.method !== 'GET') return lost;
      const answer = entries[String(request.pathValues?.id)];
      if (answer === 'drop' || answer === undefined) throw new NetworkError(new TypeError('Failed to fetch'));
      return answer;
    });
  }

  it.each<[string, 'done' | 'not done' | 'unknown', Record<string, FakeAnswer | 'drop'>]>([
    ['every entry gone', 'done', { a: gone, b: gone }],
    ['every entry held', 'not done', { a: held, b: held }],
    ['some gone, some held', 'unknown', { a: gone, b: held }],
    ['the read-back lost too', 'unknown', { a: gone, b: 'drop' }],
  ])('reads the entries back: %s is %s', async (_name, outcome, entries) => {
    const bulk = readingBack(entries);
    const [bulkResult] = await Promise.allSettled([bulkDeleteVocabulary(bulk.client, ['a', 'b'], 'k3')]);
    expect(bulk.requests[0]).toMatchObject({ method: 'POST', idempotencyKey: 'k3' });
    if (outcome === 'done') expect(bulkResult).toEqual({ status: 'fulfilled', value: 2 });
    if (outcome === 'not done') expect(bulkResult).toMatchObject({ status: 'rejected', reason: expect.any(WriteNotDoneError) });
    if (outcome === 'unknown') expect(bulkResult?.status === 'rejected' && isOutcomeUnknown(bulkResult.reason)).toBe(true);
  });

  it.each<[string, FakeAnswer, boolean]>([
    ['gone', gone, true],
    ['held', held, false],
  ])('a single removal read back as %s is done: %s', async (_name, entry, done) => {
    const { client } = readingBack({ a: entry });
    const outcome = deleteVocabulary(client, 'a', 'k1');
    if (done) await expect(outcome).resolves.toBeUndefined();
    else await expect(outcome).rejects.toBeInstanceOf(WriteNotDoneError);
  });

  it('keeps the key of a removal whose outcome stayed open for the retry, and a new one once it is done', async () => {
    let reachable = false;
    const { client, wrapper, requests } = setup((request) => {
      if (!reachable) throw new NetworkError(new TypeError('Failed to fetch'));
      return request.method === 'GET' ? gone : { data: undefined };
    });
    const { result } = renderHook(() => useDeleteVocabularyMutation(client), { wrapper });
    let failure: unknown;
    await act(async () => {
      failure = await result.current.mutateAsync('a').catch((error: unknown) => error);
    });
    expect(isOutcomeUnknown(failure)).toBe(true);
    reachable = true;
    await act(async () => {
      await result.current.mutateAsync('a');
      await result.current.mutateAsync('a');
    });
    const keys = requests.filter((request) => request.method === 'DELETE').map((request) => request.idempotencyKey);
    expect(keys).toEqual([keys[0], keys[0], expect.not.stringMatching(String(keys[0]))]);
  });
});
