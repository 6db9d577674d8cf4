// The one reading of a load that every screen showing a single item uses, so that no screen
// derives "gone" or "not found" from a load that merely failed.
import { failureKindOf } from '@/api/core';
import { hasFailed, type LoadState, type TypedLoad } from './loadResult';

/**
 * `absent` tells a loaded answer that names no item (a search by another id that found none)
 * from the item: it counts as not found, as the service's 404 does.
 */
export function useLoadState<T>(load: TypedLoad<T>, absent?: (data: T) => boolean): LoadState<T> {
  if (load.data !== undefined) return absent?.(load.data) ? { kind: 'notFound' } : { kind: 'data', data: load.data };
  if (!hasFailed(load)) return { kind: 'loading' };
  return failureKindOf(load.error) === 'notFound' ? { kind: 'notFound' } : { kind: 'failed' };
}
