// The service's paged-list convention.

export const PAGE_SIZE = 20;
export const FIRST_PAGE = 1;

export interface Pagination {
  page: number;
  limit: number;
  total: number;
}

export interface PagedResponse<T> {
  data: T[];
  pagination: Pagination;
}

/** The next page to ask for, or undefined when the last page has been read. */
export function nextPageParam(lastPage: Pick<PagedResponse<unknown>, 'pagination'>): number | undefined {
  const { page, limit, total } = lastPage.pagination;
  return page * limit < total ? page + 1 : undefined;
}
