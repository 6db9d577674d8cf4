// The one reading of a load that every screen showing a single item uses, so that no screen
// derives "gone" or "not found" from a load that merely failed.
import { useState } from 'react';
import { failureKindOf } from '@/api/core';
import { hasFailed, type LoadState, type TypedLoad } from './loadResult';

/**
 * `absent` tells a loaded answer that names no item (a search by another id that found none)
 * from the item: it counts as not found, as the service's 404 does.
 */
export function useLoadState<T>(load: TypedLoad<T>, absent?: (data: T) => boolean): LoadState<T> {
  // While a failed load is tried again it holds no error: the last one still says which failure it was.
  const [lastError, setLastError] = useState<unknown>(null);
  if (load.error && load.error !== lastError) setLastError(load.error);
  if (load.data !== undefined) return absent?.(load.data) ? { kind: 'notFound' } : { kind: 'data', data: load.data };
  if (!hasFailed(load)) return { kind: 'loading' };
  return failureKindOf(load.error ?? lastError) === 'notFound' ? { kind: 'notFound' } : { kind: 'failed' };
}
