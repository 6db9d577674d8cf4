import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { buildUrl } from '../core';
import type { VocabularyFilters } from '../../stores';
import { fakeApiClient } from './fakeApiClient';
import { useMotivations } from './motivations';
import { userVocabularyListQuery } from './userVocabularies';

const NO_FILTERS: VocabularyFilters = { cefrLevels: [], contextTags: [], dateRange: null, source: null, memory: null };

describe('userVocabularyListQuery', () => {
  const now = new Date(Date.UTC(2026, 2, 10, 12));
  const url = (filters: Partial<VocabularyFilters>, page = 1) =>
    decodeURIComponent(buildUrl('', '/v1/user-vocabularies', undefined, userVocabularyListQuery({ ...NO_FILTERS, ...filters }, page, now)));

  it.each([
    [{}, '/v1/user-vocabularies?page=1&limit=20'],
    [{ cefrLevels: ['b1', 'c1'] }, '/v1/user-vocabularies?cefrLevel=b1&cefrLevel=c1&page=1&limit=20'],
    [{ contextTags: ['travel'] }, '/v1/user-vocabularies?context=travel&page=1&limit=20'],
    [{ source: { platform: 'youtube', title: '' } }, '/v1/user-vocabularies?sourcePlatform=youtube&page=1&limit=20'],
    [{ source: { platform: '', title: 'A talk' } }, '/v1/user-vocabularies?sourceTitle=A talk&page=1&limit=20'],
    [{ memory: { label: 'Settled', vocabularyIds: ['v1', 'v2'] } }, '/v1/user-vocabularies?vocabularyId=v1&vocabularyId=v2&page=1&limit=20'],
  ] as const)('%j', (filters, expected) => {
    expect(url(filters as Partial<VocabularyFilters>)).toBe(expected);
  });

  it('sends the date range as createdAt[gte] and the page asked for', () => {
    expect(url({ dateRange: 'today' }, 3)).toMatch(/^\/v1\/user-vocabularies\?createdAt\[gte\]=2026-03-\d\dT\d\d:\d\d:00\.000Z&page=3&limit=20$/);
  });
});

describe('useMotivations', () => {
  it.each([
    [undefined, 'en', {}],
    ['de', 'de', { locale: 'de' }],
  ])('with locale %j is cached under %j', async (locale, keyPart, query) => {
    const { client, requests } = fakeApiClient(() => ({ data: { data: [{ text: 'Keep going' }] } }));
    const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
    );
    const { result } = renderHook(() => useMotivations(client, locale), { wrapper });
    await waitFor(() => expect(result.current.data).toEqual([{ text: 'Keep going' }]));
    expect(queryClient.getQueryData(['motivations', keyPart])).toEqual([{ text: 'Keep going' }]);
    expect(buildUrl('', requests[0]!.path, undefined, requests[0]!.query)).toBe(
      `/v1/motivations${'locale' in query ? `?locale=${query.locale}` : ''}`,
    );
  });
});
