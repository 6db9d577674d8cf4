import { renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { NetworkError, UnreadableAnswerError } from '@/api/core';
import type { TypedLoad } from './loadResult';
import { useLoadState } from './useLoadState';

const load = (fields: Partial<TypedLoad<string>>): TypedLoad<string> => ({
  data: undefined,
  isError: false,
  error: null,
  errorUpdateCount: 0,
  refetch: () => undefined,
  ...fields,
});

const failed = (error: unknown) => load({ isError: true, error, errorUpdateCount: 1 });

describe('useLoadState', () => {
  it.each<[string, string, TypedLoad<string>]>([
    ['a load under way', 'loading', load({})],
    ['a refused connection', 'failed', failed(new NetworkError(new TypeError('Failed to fetch')))],
    ['a service error page', 'failed', failed('<html>503</html>')],
    ['an answer it cannot read', 'failed', failed(new UnreadableAnswerError(['data']))],
    ['a 404 of the service', 'notFound', failed({ error: { errorCode: 'vocabulary.vocabulary.not_found', code: 404 } })],
    ['a failed refresh with data kept', 'data', load({ data: 'word', isError: true, error: 'x', errorUpdateCount: 1 })],
  ])('%s is %s', (_name, kind, given) => {
    const { result } = renderHook(() => useLoadState(given));
    expect(result.current.kind).toBe(kind);
  });

  it('counts an answer that names no item as not found', () => {
    const { result } = renderHook(() => useLoadState(load({ data: 'none' }), (data) => data === 'none'));
    expect(result.current.kind).toBe('notFound');
  });
});
