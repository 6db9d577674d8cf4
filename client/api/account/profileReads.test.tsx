import { infiniteQueryOptions, QueryClient, QueryClientProvider, queryOptions, useInfiniteQuery, useQuery } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { profilePages, profileRead, type ProfileScope } from './profileReads';

/** A read whose answers the test hands out one by one; it notes each request and its signal. */
function heldRead() {
  const asked: AbortSignal[] = [];
  const answers: Array<{ resolve: (value: string) => void; reject: (error: Error) => void }> = [];
  const fetchWord = (signal: AbortSignal) =>
    new Promise<string>((resolve, reject) => {
      asked.push(signal);
      answers.push({ resolve, reject });
    });
  return { asked, answers, fetchWord };
}

function setup() {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: 30_000 } } });
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
  return { queryClient, wrapper };
}

/** A word read under the profile the test passes, starting under none. */
function renderWordRead(queryClient: QueryClient, wrapper: (props: { children: ReactNode }) => ReactNode, read: ReturnType<typeof heldRead>) {
  const optionsFor = (profile: ProfileScope) => queryOptions({ queryKey: ['word', profile, 'w1'], queryFn: ({ signal }) => read.fetchWord(signal) });
  return renderHook(({ profile }: { profile: ProfileScope }) => useQuery(profileRead(queryClient, profile, optionsFor)), {
    wrapper,
    initialProps: { profile: null as ProfileScope },
  });
}

describe('profileRead', () => {
  it.each([
    ['in flight when the profile arrives', false],
    ['already in when the profile arrives', true],
  ])('takes the early answer %s: one request, and the screen never goes back to loading', async (_name, answeredFirst) => {
    const { queryClient, wrapper } = setup();
    const read = heldRead();
    const optionsFor = (profile: ProfileScope) => queryOptions({ queryKey: ['word', profile, 'w1'], queryFn: ({ signal }) => read.fetchWord(signal) });
    const states: string[] = [];
    const { result, rerender } = renderHook(
      ({ profile }: { profile: ProfileScope }) => {
        const query = useQuery(profileRead(queryClient, profile, optionsFor));
        states.push(query.status);
        return query;
      },
      { wrapper, initialProps: { profile: null as ProfileScope } },
    );
    await waitFor(() => expect(read.asked).toHaveLength(1));
    if (answeredFirst) {
      act(() => read.answers[0]?.resolve('harbour'));
      await waitFor(() => expect(result.current.data).toBe('harbour'));
    }
    rerender({ profile: 'p1' });
    if (!answeredFirst) act(() => read.answers[0]?.resolve('harbour'));
    await waitFor(() => expect(result.current.data).toBe('harbour'));
    expect(read.asked).toHaveLength(1);
    expect(read.asked[0]?.aborted).toBe(false);
    // Once drawn, never emptied again.
    expect(states.slice(states.indexOf('success'))).not.toContain('pending');
  });

  it('a later change of profile starts from nothing, not from the first profile\'s answer', async () => {
    const { queryClient, wrapper } = setup();
    const read = heldRead();
    const { result, rerender } = renderWordRead(queryClient, wrapper, read);
    await waitFor(() => expect(read.asked).toHaveLength(1));
    act(() => read.answers[0]?.resolve('harbour'));
    await waitFor(() => expect(result.current.data).toBe('harbour'));
    rerender({ profile: 'p1' });
    await waitFor(() => expect(queryClient.getQueryState(['word', null, 'w1'])).toBeUndefined());
    rerender({ profile: 'p2' });
    expect(result.current.data).toBeUndefined();
    await waitFor(() => expect(read.asked).toHaveLength(2));
    act(() => read.answers[1]?.resolve('Hafen'));
    await waitFor(() => expect(result.current.data).toBe('Hafen'));
  });

  it('asks under the profile itself when the early read failed', async () => {
    const { queryClient, wrapper } = setup();
    const read = heldRead();
    const { result, rerender } = renderWordRead(queryClient, wrapper, read);
    await waitFor(() => expect(read.asked).toHaveLength(1));
    rerender({ profile: 'p1' });
    act(() => read.answers[0]?.reject(new Error('refused')));
    await waitFor(() => expect(read.asked).toHaveLength(2));
    act(() => read.answers[1]?.resolve('harbour'));
    await waitFor(() => expect(result.current.data).toBe('harbour'));
  });
});

describe('profilePages', () => {
  it('takes the early first page, and asks for the next pages under the profile', async () => {
    const { queryClient, wrapper } = setup();
    const read = heldRead();
    const optionsFor = (profile: ProfileScope) =>
      infiniteQueryOptions({
        queryKey: ['words', profile],
        queryFn: ({ signal }) => read.fetchWord(signal),
        initialPageParam: 1,
        getNextPageParam: (_last: string, pages: string[]) => (pages.length < 2 ? pages.length + 1 : undefined),
      });
    const { result, rerender } = renderHook(
      ({ profile }: { profile: ProfileScope }) => useInfiniteQuery(profilePages(queryClient, profile, optionsFor)),
      { wrapper, initialProps: { profile: null as ProfileScope } },
    );
    await waitFor(() => expect(read.asked).toHaveLength(1));
    rerender({ profile: 'p1' });
    act(() => read.answers[0]?.resolve('page 1'));
    await waitFor(() => expect(result.current.data?.pages).toEqual(['page 1']));
    expect(read.asked).toHaveLength(1);
    act(() => void result.current.fetchNextPage());
    await waitFor(() => expect(read.asked).toHaveLength(2));
    act(() => read.answers[1]?.resolve('page 2'));
    await waitFor(() => expect(result.current.data?.pages).toEqual(['page 1', 'page 2']));
  });
});
