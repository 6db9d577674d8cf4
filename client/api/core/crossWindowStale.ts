// The app's pages share an origin but not a query cache: the capture panel and the main window
// each keep their own. A page that changed data on the service names the cache entries that
// change made stale, and every other page of the app marks them stale at once.
import { useQueryClient, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { useEffect } from 'react';

const CHANNEL_NAME = 'quillo.query-cache';
const MAX_KEYS = 16;
const MAX_KEY_PARTS = 4;

interface StaleMessage {
  kind: 'stale';
  keys: string[][];
}

let channel: BroadcastChannel | null | undefined;

/** One channel per page, so that a page never hears its own announcements. */
function pageChannel(): BroadcastChannel | null {
  if (channel === undefined) channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL_NAME) : null;
  return channel;
}

const isKey = (value: unknown): value is string[] =>
  Array.isArray(value) &&
  value.length > 0 &&
  value.length <= MAX_KEY_PARTS &&
  value.every((part) => typeof part === 'string' && part.length > 0 && part.length <= 64);

/** A message from another page, or null when it is not one of ours. */
export function parseStaleMessage(data: unknown): StaleMessage | null {
  if (typeof data !== 'object' || data === null) return null;
  const { kind, keys } = data as Record<string, unknown>;
  if (kind !== 'stale' || !Array.isArray(keys) || keys.length > MAX_KEYS || !keys.every(isKey)) return null;
  return { kind, keys };
}

/** Tells the app's other pages that these cache entries (and every entry under them) are stale. */
export function announceStaleToOtherPages(keys: ReadonlyArray<readonly string[]>): void {
  const message: StaleMessage = { kind: 'stale', keys: keys.map((key) => [...key]) };
  try {
    pageChannel()?.postMessage(message);
  } catch {
    // A page being torn down can no longer post; the other pages refetch on their next focus.
  }
}

function markStale(queryClient: QueryClient, keys: readonly QueryKey[]): void {
  for (const queryKey of keys) void queryClient.invalidateQueries({ queryKey });
}

/** Marks stale what the app's other pages announce; entries on screen refetch at once. */
export function useStaleFromOtherPages(): void {
  const queryClient = useQueryClient();
  useEffect(() => {
    const current = pageChannel();
    if (!current) return undefined;
    const onMessage = (event: MessageEvent<unknown>) => {
      const message = parseStaleMessage(event.data);
      if (message) markStale(queryClient, message.keys);
    };
    current.addEventListener('message', onMessage);
    return () => current.removeEventListener('message', onMessage);
  }, [queryClient]);
}
