// Reads keyed by the learner's active profile. The service answers every read for the active
// profile, so a read leaves at once, before the profile list has come in, under the key of no
// profile. Once the profile is known the read moves to the profile's key and takes that answer,
// in flight or already in, instead of asking again: one request, and the screen is drawn once,
// not drawn, emptied to its loading state and drawn again.
import {
  useQueryClient,
  type QueryClient,
  type QueryFunctionContext,
  type QueryKey,
  type SkipToken,
  type UseInfiniteQueryOptions,
  type UseQueryOptions,
} from '@tanstack/react-query';
import type { ApiClient } from '../core';
import { useActiveProfileId } from './profiles';

/** The active profile's id, or null while the profile list has not come in. */
export type ProfileScope = string | null;

/**
 * The early read's request is not tied to its query: when the screen moves to the profile's key,
 * the early query loses its last observer, which would cancel a request that had taken the signal.
 */
function unabortable<C extends { signal: AbortSignal }>(context: C): C {
  const detached = Object.create(context) as C;
  Object.defineProperty(detached, 'signal', { value: new AbortController().signal });
  return detached;
}

/** The early read's answer while it is still in flight, then the early read is dropped; nothing when none is in flight or it failed. */
async function earlyAnswer<T>(queryClient: QueryClient, earlyKey: QueryKey, takeIt: () => Promise<T>): Promise<T | undefined> {
  if (queryClient.getQueryState(earlyKey)?.fetchStatus !== 'fetching') return undefined;
  const answer = await takeIt().catch(() => undefined);
  queryClient.removeQueries({ queryKey: earlyKey, exact: true });
  return answer;
}

/**
 * What the early read holds, taken once: the profile's read is built from it, and then it goes, so
 * that a later change of profile does not start from this profile's answer. (The time it was
 * answered is read right after this, before it goes.)
 */
function takeHeld(queryClient: QueryClient, earlyKey: QueryKey): unknown {
  const held = queryClient.getQueryData(earlyKey);
  if (held !== undefined) queueMicrotask(() => queryClient.removeQueries({ queryKey: earlyKey, exact: true }));
  return held;
}

/** What a read's options hold that the hand-over reads or replaces. */
interface ReadOptions<C, T> {
  queryKey: QueryKey;
  queryFn?: ((context: C) => T | Promise<T>) | SkipToken;
}

/**
 * Under no profile, the read's request detached from its query; under a profile, the read built
 * from what the early read holds, and its request replaced by the early one's answer while that
 * is in flight (`fromEarly`: nothing when there is none to take).
 */
function handOver<C extends { signal: AbortSignal }, T, O extends ReadOptions<C, T>>(
  queryClient: QueryClient,
  profile: ProfileScope,
  optionsFor: (profile: ProfileScope) => O,
  fromEarly: (early: O, context: C) => Promise<T | undefined>,
): O {
  const options = optionsFor(profile);
  const { queryFn } = options;
  if (typeof queryFn !== 'function') return options;
  if (profile === null) return { ...options, queryFn: (context: C) => queryFn(unabortable(context)) };
  const early = optionsFor(null);
  return {
    ...options,
    initialData: () => takeHeld(queryClient, early.queryKey),
    initialDataUpdatedAt: () => queryClient.getQueryState(early.queryKey)?.dataUpdatedAt,
    queryFn: async (context: C) => {
      // An answer of null (nothing there) is an answer too.
      const answer = await fromEarly(early, context);
      return answer !== undefined ? answer : queryFn(context);
    },
  };
}

export function profileRead<TQueryFnData, TData, TQueryKey extends QueryKey>(
  queryClient: QueryClient,
  profile: ProfileScope,
  optionsFor: (profile: ProfileScope) => UseQueryOptions<TQueryFnData, Error, TData, TQueryKey>,
): UseQueryOptions<TQueryFnData, Error, TData, TQueryKey> {
  type Options = UseQueryOptions<TQueryFnData, Error, TData, TQueryKey>;
  return handOver<QueryFunctionContext<TQueryKey>, TQueryFnData, Options>(queryClient, profile, optionsFor, (early) =>
    earlyAnswer(queryClient, early.queryKey, () => queryClient.fetchQuery(early)),
  );
}

/** The same for a list read page by page: the first page leaves early, the profile's list takes it. */
export function profilePages<TQueryFnData, TData, TQueryKey extends QueryKey, TPageParam>(
  queryClient: QueryClient,
  profile: ProfileScope,
  optionsFor: (profile: ProfileScope) => UseInfiniteQueryOptions<TQueryFnData, Error, TData, TQueryKey, TPageParam>,
): UseInfiniteQueryOptions<TQueryFnData, Error, TData, TQueryKey, TPageParam> {
  type Options = UseInfiniteQueryOptions<TQueryFnData, Error, TData, TQueryKey, TPageParam>;
  return handOver<QueryFunctionContext<TQueryKey, TPageParam>, TQueryFnData, Options>(queryClient, profile, optionsFor, async (early, context) => {
    if (context.pageParam !== early.initialPageParam) return undefined;
    const answer = await earlyAnswer(queryClient, early.queryKey, () => queryClient.fetchInfiniteQuery(early));
    return answer?.pages[0];
  });
}

/** `profileRead` under the learner's active profile. */
export function useProfileRead<TQueryFnData, TData, TQueryKey extends QueryKey>(
  client: ApiClient,
  optionsFor: (profile: ProfileScope) => UseQueryOptions<TQueryFnData, Error, TData, TQueryKey>,
): UseQueryOptions<TQueryFnData, Error, TData, TQueryKey> {
  const queryClient = useQueryClient();
  return profileRead(queryClient, useActiveProfileId(client) ?? null, optionsFor);
}

/** `profilePages` under the learner's active profile. */
export function useProfilePages<TQueryFnData, TData, TQueryKey extends QueryKey, TPageParam>(
  client: ApiClient,
  optionsFor: (profile: ProfileScope) => UseInfiniteQueryOptions<TQueryFnData, Error, TData, TQueryKey, TPageParam>,
): UseInfiniteQueryOptions<TQueryFnData, Error, TData, TQueryKey, TPageParam> {
  const queryClient = useQueryClient();
  return profilePages(queryClient, useActiveProfileId(client) ?? null, optionsFor);
}
