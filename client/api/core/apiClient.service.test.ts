import { beforeEach, describe, expect, it } from 'vitest';
import { useAuthStore } from '../auth/store';
import { refusedCopyOf, requestCount, resetRequestCounts, signIn } from '../testing/standIn';
import { apiClient } from './apiClient';
import { fetchPreferences } from '../account';
import { saveVocabulary, USER_VOCABULARY } from '../vocabulary';
import { requestPage } from './operations';

const TOKEN_CALL = 'POST /realms/quillo/protocol/openid-connect/token';

beforeEach(async () => {
  localStorage.clear();
  await resetRequestCounts();
});

describe('shared client against the stand-in', () => {
  it('refreshes once for ten concurrent 401s and resends each request once with its body', async () => {
    const tokens = await signIn();
    useAuthStore.getState().setSession({ accessToken: refusedCopyOf(tokens.access_token), refreshToken: tokens.refresh_token });
    await resetRequestCounts();

    const lemmas = Array.from({ length: 10 }, (_, index) => `single-flight-${index}-${Date.now()}`);
    const saves = await Promise.all(
      lemmas.map((lemma) => saveVocabulary(apiClient, { lemma, language: 'en', captureSource: { captureSurface: 'web' } }, null)),
    );

    expect(saves.map((saved) => (saved.status === 'saved' ? saved.vocabulary.vocabulary.lemma : null))).toEqual(lemmas);
    expect(await requestCount(TOKEN_CALL)).toBe(1);
    expect(await requestCount('POST /v1/vocabularies')).toBe(20);
    const page = await requestPage(apiClient, { method: 'GET', path: '/v1/user-vocabularies', query: { page: 1, limit: 100 } }, USER_VOCABULARY);
    const stored = page.data.map((entry) => entry.vocabulary.lemma);
    for (const lemma of lemmas) expect(stored.filter((candidate) => candidate === lemma)).toHaveLength(1);
  });

  it('passes a 401 on and keeps the session when no refresh token is held', async () => {
    const tokens = await signIn();
    const refused = refusedCopyOf(tokens.access_token);
    useAuthStore.getState().setSession({ accessToken: refused });
    await resetRequestCounts();
    await expect(fetchPreferences(apiClient)).rejects.toMatchObject({
      error: { errorCode: 'common.unauthorized', code: 401 },
    });
    expect(useAuthStore.getState()).toMatchObject({ isAuthenticated: true, accessToken: refused });
    expect(await requestCount(TOKEN_CALL)).toBe(0);
  });

  it('signs out when the provider refuses the refresh token, and the request fails with its 401', async () => {
    const tokens = await signIn();
    useAuthStore.getState().setSession({ accessToken: refusedCopyOf(tokens.access_token), refreshToken: 'not-a-refresh-token' });
    await expect(fetchPreferences(apiClient)).rejects.toMatchObject({ error: { code: 401 } });
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
    expect(localStorage.getItem('quillo_access_token')).toBeNull();
  });

  it('sends repeated query keys and key[member] pairs the service understands', async () => {
    const tokens = await signIn();
    useAuthStore.getState().setSession({ accessToken: tokens.access_token, refreshToken: tokens.refresh_token });
    const since = new Date(Date.now() - 3600_000).toISOString();
    const page = await requestPage(
      apiClient,
      {
        method: 'GET',
        path: '/v1/user-vocabularies',
        query: { cefrLevel: ['B2', 'C1'], createdAt: { gte: since }, context: [], page: 1, limit: 20 },
      },
      USER_VOCABULARY,
    );
    expect(page.data.length).toBeGreaterThan(0);
    expect(page.data.every((entry) => ['B2', 'C1'].includes(entry.vocabulary.cefrLevel ?? '') && entry.createdAt >= since)).toBe(true);
  });
});
