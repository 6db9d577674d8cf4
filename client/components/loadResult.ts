/** A load as the query library answers it. */
export interface LoadResult {
  data: unknown;
  isError: boolean;
  error: unknown;
  errorUpdateCount: number;
  refetch: () => unknown;
}

/** A load as far as a refresh of it goes. */
export interface RefreshResult {
  /** Data from before is kept and the latest refresh of it failed (not a later page of it). */
  isRefetchError: boolean;
  refetch: () => unknown;
}

// A load that failed and is being tried again has no error for the moment: it still counts as
// failed, so the screen does not flicker between its error and a spinner at every retry.
export const hasFailed = (load: LoadResult) => load.data === undefined && (load.isError || load.errorUpdateCount > 0);

/**
 * What a screen shows for one load of its item, and nothing else: its data (kept when a
 * refresh fails, which the "Couldn't refresh" notice tells), a visible loading state, the
 * failure with Retry, or "not found" — only when the service answered 404 for that item.
 */
export type LoadState<T> =
  | { kind: 'loading' }
  | { kind: 'failed' }
  | { kind: 'notFound' }
  | { kind: 'data'; data: T };

export interface TypedLoad<T> extends LoadResult {
  data: T | undefined;
}
