// How data operations read answers: raise `error` as it arrived, otherwise answer the payload.
import type { ApiClient, RequestDescription } from './client';
import type { PagedResponse } from './paging';

/** Answers `data` of the body. */
export async function requestData<T>(client: ApiClient, description: RequestDescription): Promise<T> {
  const result = await client.request<{ data?: T }>(description);
  // eslint-disable-next-line @typescript-eslint/only-throw-error -- callers map the service's envelope as it came (toApiError)
  if (result.error !== undefined) throw result.error;
  return result.data?.data as T;
}

/** Answers the whole body of a paged list. */
export async function requestPage<T>(client: ApiClient, description: RequestDescription): Promise<PagedResponse<T>> {
  const result = await client.request<PagedResponse<T>>(description);
  // eslint-disable-next-line @typescript-eslint/only-throw-error -- callers map the service's envelope as it came (toApiError)
  if (result.error !== undefined) throw result.error;
  return result.data as PagedResponse<T>;
}
