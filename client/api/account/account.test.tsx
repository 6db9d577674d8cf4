import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { UnreadableAnswerError, type ApiClient, type RequestDescription } from '../core';
import { isOutcomeUnknown, WriteNotDoneError } from '../core';
import { fetchCaptureKeys, useRevokeCaptureKeyMutation } from './captureKeys';
import { LEARNING_PROFILES_QUERY_KEY, LOGIN_HISTORY_QUERY_KEY, PREFERENCES_QUERY_KEY, SESSIONS_QUERY_KEY } from './keys';
import { resolveOnboardingOptionLabel } from './onboarding';
import { markDefaultProfile, selectActiveProfile, useSwitchLearningProfileMutation } from './profiles';
import { useRevokeOtherSessionsMutation, useRevokeSessionMutation } from './sessions';
import { useSubmitFeedbackMutation, useSubmitReportMutation } from './accountActions';
import type { LearningProfile } from './types';

function fakeClient(answer: (request: RequestDescription) => { status: number; body?: unknown }) {
  const sent: RequestDescription[] = [];
  const client: ApiClient = {
    baseUrl: 'http://service.test',
    use: () => undefined,
    async request<T>(request: RequestDescription) {
      sent.push(request);
      const { status, body } = answer(request);
      const response = new Response(null, { status });
      return status < 300 ? { data: body as T, response } : { error: body, response };
    },
  };
  return { client, sent };
}

function wrapperFor(queryClient: QueryClient) {
  return ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
}

const profile = (id: string, targetLanguage: string, isDefault = false): LearningProfile => ({
  id,
  targetLanguage,
  isDefault,
  archivedAt: null,
});

describe('active learning profile', () => {
  it.each([
    { profiles: undefined, active: undefined },
    { profiles: [], active: undefined },
    { profiles: [profile('p1', 'de'), profile('p2', 'fr')], active: 'p1' },
    { profiles: [profile('p1', 'de'), profile('p2', 'fr', true)], active: 'p2' },
  ])('of $profiles is $active', ({ profiles, active }) => {
    expect(selectActiveProfile(profiles)?.id).toBe(active);
  });

  it('marks the target language default only when it is cached', () => {
    const cached = [profile('p1', 'de', true), profile('p2', 'fr')];
    expect(markDefaultProfile(cached, 'fr')?.map((p) => p.isDefault)).toEqual([false, true]);
    expect(markDefaultProfile(cached, 'ja')).toBeUndefined();
  });
});

describe('switching the learning profile', () => {
  it('switches the cache at once after the service accepts and refetches both keys', async () => {
    const queryClient = new QueryClient();
    queryClient.setQueryData(LEARNING_PROFILES_QUERY_KEY, [profile('p1', 'de', true), profile('p2', 'fr')]);
    queryClient.setQueryData(PREFERENCES_QUERY_KEY, { targetLanguage: 'de' });
    const { client, sent } = fakeClient(() => ({ status: 200, body: { data: { onboardingCompletedAt: null, targetLanguage: 'fr' } } }));
    const { result } = renderHook(() => useSwitchLearningProfileMutation(client), { wrapper: wrapperFor(queryClient) });
    await act(() => result.current.mutateAsync('fr'));
    expect(sent[0]).toMatchObject({ method: 'PATCH', path: '/v1/preferences', body: { targetLanguage: 'fr' } });
    const cached = queryClient.getQueryData<LearningProfile[]>(LEARNING_PROFILES_QUERY_KEY);
    expect(cached?.find((p) => p.isDefault)?.id).toBe('p2');
    expect(queryClient.getQueryState(PREFERENCES_QUERY_KEY)?.isInvalidated).toBe(true);
  });

  it('leaves the cache alone when the service refuses', async () => {
    const queryClient = new QueryClient();
    const before = [profile('p1', 'de', true), profile('p2', 'fr')];
    queryClient.setQueryData(LEARNING_PROFILES_QUERY_KEY, before);
    const { client } = fakeClient(() => ({ status: 422, body: { error: { errorCode: 'x' } } }));
    const { result } = renderHook(() => useSwitchLearningProfileMutation(client), { wrapper: wrapperFor(queryClient) });
    await act(async () => {
      await expect(result.current.mutateAsync('fr')).rejects.toEqual({ error: { errorCode: 'x' } });
    });
    expect(queryClient.getQueryData(LEARNING_PROFILES_QUERY_KEY)).toBe(before);
  });
});

describe('sessions', () => {
  it('revoking one session refreshes the list and the login history', async () => {
    const queryClient = new QueryClient();
    queryClient.setQueryData(SESSIONS_QUERY_KEY, []);
    queryClient.setQueryData(LOGIN_HISTORY_QUERY_KEY, []);
    const { client, sent } = fakeClient(() => ({ status: 204 }));
    const { result } = renderHook(() => useRevokeSessionMutation(client), { wrapper: wrapperFor(queryClient) });
    await act(() => result.current.mutateAsync('s-1'));
    expect(sent[0]).toMatchObject({ method: 'DELETE', path: '/v1/sessions/{sessionId}', pathValues: { sessionId: 's-1' } });
    await waitFor(() => {
      expect(queryClient.getQueryState(SESSIONS_QUERY_KEY)?.isInvalidated).toBe(true);
      expect(queryClient.getQueryState(LOGIN_HISTORY_QUERY_KEY)?.isInvalidated).toBe(true);
    });
  });
});

describe('an ended session or a revoked key whose answer was lost is read back', () => {
  const session = (sessionId: string, isCurrent = false) => ({
    sessionId, deviceName: null, deviceType: 'desktop', osName: null, osVersion: null, ipAddress: null, isCurrent, lastActiveAt: '2026-01-01T00:00:00Z',
  });
  const key = (id: string, revokedAt: string | null) => ({ id, label: 'Chrome', createdAt: '2026-01-01T00:00:00Z', lastUsedAt: null, revokedAt });
  const cases = [
    { name: 'one session, gone from the list', run: useRevokeSessionMutation, variable: 's-2', list: [session('s-1', true)], done: true },
    { name: 'one session, still listed', run: useRevokeSessionMutation, variable: 's-2', list: [session('s-1', true), session('s-2')], done: false },
    { name: 'all other sessions, only this one left', run: useRevokeOtherSessionsMutation, variable: undefined, list: [session('s-1', true)], done: true },
    { name: 'all other sessions, one still listed', run: useRevokeOtherSessionsMutation, variable: undefined, list: [session('s-1', true), session('s-3')], done: false },
    { name: 'a capture key, marked revoked', run: useRevokeCaptureKeyMutation, variable: 'k-1', list: [key('k-1', '2026-01-02T00:00:00Z')], done: true },
    { name: 'a capture key, still in use', run: useRevokeCaptureKeyMutation, variable: 'k-1', list: [key('k-1', null)], done: false },
  ] as const;

  it.each(cases)('$name: done $done', async ({ run, variable, list, done }) => {
    const { client } = fakeClient((request) => (request.method === 'GET' ? { status: 200, body: { data: list } } : { status: 502, body: '' }));
    const { result } = renderHook(() => (run as (client: ApiClient) => { mutateAsync: (variable?: string) => Promise<unknown> })(client), {
      wrapper: wrapperFor(new QueryClient()),
    });
    const outcome = await act(() => result.current.mutateAsync(variable).then(() => 'done', (error: unknown) => error));
    if (done) expect(outcome).toBe('done');
    else expect(outcome).toBeInstanceOf(WriteNotDoneError);
  });

  it('stays unknown when the list cannot be read either', async () => {
    const { client } = fakeClient(() => ({ status: 504, body: '' }));
    const { result } = renderHook(() => useRevokeSessionMutation(client), { wrapper: wrapperFor(new QueryClient()) });
    const outcome = await act(() => result.current.mutateAsync('s-2').catch((error: unknown) => error));
    expect(isOutcomeUnknown(outcome)).toBe(true);
  });
});

describe('feedback and a report whose answer is lost', () => {
  const feedback = { sentiment: 'good', category: 'ui', message: 'The list scrolls well.' } as const;
  const report = {
    targetType: 'vocabulary',
    targetId: 'w-1',
    targetSnapshot: { word: 'harbour' },
    issueType: 'definition',
    description: 'The meaning is of another word.',
  } as const;
  const cases = [
    { name: 'feedback', run: useSubmitFeedbackMutation, variables: feedback },
    { name: 'a report', run: useSubmitReportMutation, variables: report },
  ];

  it.each(cases)('$name: every send of one message carries one key, so the service stores it once; the next message has its own', async ({ run, variables }) => {
    let lost = 2;
    const { client, sent } = fakeClient(() => (lost-- > 0 ? { status: 504, body: '<html>504</html>' } : { status: 201, body: { data: { received: true } } }));
    const { result } = renderHook(() => (run as (client: ApiClient) => { mutateAsync: (variables: unknown) => Promise<unknown> })(client), {
      wrapper: wrapperFor(new QueryClient()),
    });
    const first = await act(() => result.current.mutateAsync(variables).catch((error: unknown) => error));
    // Neither told as sent nor as failed: the learner's Send again finds out.
    expect(isOutcomeUnknown(first)).toBe(true);
    await act(() => result.current.mutateAsync(variables));
    await act(() => result.current.mutateAsync(variables));
    const keys = sent.map((request) => request.idempotencyKey);
    expect(keys).toHaveLength(4);
    expect(keys[0]).toEqual(expect.any(String));
    expect(new Set(keys.slice(0, 3)).size).toBe(1);
    expect(keys[3]).not.toBe(keys[0]);
  });
});

describe('small readings', () => {
  it.each([
    [{ data: [{ id: 'k1', label: 'Chrome', lastUsedAt: null, revokedAt: null }] }, 1],
    [{ data: [] }, 0],
  ])('capture keys of %j', async (body, count) => {
    const { client } = fakeClient(() => ({ status: 200, body }));
    expect(await fetchCaptureKeys(client)).toHaveLength(count);
  });

  // A list the answer does not hold is a broken answer: the screen says it could not load, never "no keys".
  it.each([[{ data: null }], [{}]])('capture keys of %j are unreadable', async (body) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { client } = fakeClient(() => ({ status: 200, body }));
    await expect(fetchCaptureKeys(client)).rejects.toBeInstanceOf(UnreadableAnswerError);
  });

  const option = { code: 'b1', labels: { en: 'Intermediate', de: 'Mittelstufe' } };
  it.each([
    [undefined, 'de', 'Mittelstufe'],
    [() => 'Translated', 'de', 'Translated'],
    [() => '', 'de', 'Mittelstufe'],
    [undefined, 'ja', 'Intermediate'],
  ])('option label with translation %s in %s', (translate, language, expected) => {
    expect(resolveOnboardingOptionLabel(option, language, translate)).toBe(expected);
  });

  it('falls back to the code without any label', () => {
    expect(resolveOnboardingOptionLabel({ code: 'x1', labels: {} }, 'de')).toBe('x1');
  });
});
