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
  it.each<[string, TypedLoad<string>, string]>([
    ['a load under way', load({}), 'loading'],
    ['a refused connection', failed(new NetworkError(new TypeError('Failed to fetch'))), 'failed'],
    ['a service error page', failed('<html>503</html>'), 'failed'],
    ['an answer it cannot read', failed(new UnreadableAnswerError(['data'])), 'failed'],
    ['a 404 of the service', failed({ error: { errorCode: 'vocabulary.vocabulary.not_found', code: 404 } }), 'notFound'],
    ['a failed refresh with data kept', load({ data: 'word', isError: true, error: 'x', errorUpdateCount: 1 }), 'data'],
    ['a failed load tried again (no error for the moment)', load({ errorUpdateCount: 1 }), 'failed'],
  ])('%s is %s', (_name, given, kind) => {
    const { result } = renderHook(() => useLoadState(given));
    expect(result.current.kind).toBe(kind);
  });

  it('keeps a 404 as not found while it is read again', () => {
    const { result, rerender } = renderHook((given: TypedLoad<string>) => useLoadState(given), {
      initialProps: failed({ error: { code: 404 } }),
    });
    expect(result.current.kind).toBe('notFound');
    rerender(load({ errorUpdateCount: 1 }));
    expect(result.current.kind).toBe('notFound');
  });

  it('counts an answer that names no item as not found', () => {
    const { result } = renderHook(() => useLoadState(load({ data: 'none' }), (data) => data === 'none'));
    expect(result.current.kind).toBe('notFound');
  });
});
