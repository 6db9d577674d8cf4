// Test support: the learning service as a page's fetch sees it, for the lookup views' tests.
import { vi } from 'vitest';
import { useAuthStore } from '../api/auth';

export const FINAL = { lemma: 'rumour', definition: 'a story passed around', cefrLevel: 'b2', examples: ['A wild rumour.'] };

export interface StubProfile {
  id: string;
  targetLanguage: string;
  isDefault: boolean;
  archivedAt: null;
}

export const DEFAULT_PROFILES: StubProfile[] = [{ id: 'p-en', targetLanguage: 'en', isDefault: true, archivedAt: null }];

function base64url(value: object): string {
  return btoa(JSON.stringify(value)).replace(/=+$/u, '').replace(/\+/gu, '-').replace(/\//gu, '_');
}

/** The stand-in service as the page's fetch sees it. */
export function stubService(options: { saveFails?: 'network' | 'refused'; profiles?: StubProfile[]; offered?: string[] } = {}) {
  const saved: unknown[] = [];
  const streamBodies: unknown[] = [];
  const json = (body: unknown, status = 200) =>
    new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } });
  const fetchMock = vi.fn(async (input: string | URL | Request, init?: RequestInit) => {
    const url = new URL(typeof input === 'string' ? input : input instanceof URL ? input.href : input.url);
    if (url.pathname === '/v1/preferences/profiles') {
      return json({ data: options.profiles ?? DEFAULT_PROFILES });
    }
    if (url.pathname === '/v1/onboarding/options') return json({ data: { targetLanguages: (options.offered ?? ['en']).map((code) => ({ code })) } });
    if (url.pathname === '/v1/preferences') return json({ data: { nativeLanguage: 'de', targetLanguage: 'en' } });
    if (url.pathname === '/v1/lexicons/analyze/stream') {
      streamBodies.push(JSON.parse(String(init?.body)));
      const frames =
        `event: partial\ndata: ${JSON.stringify({ lemma: 'rumour' })}\n\n` +
        `event: final\ndata: ${JSON.stringify(FINAL)}\n\n`;
      return new Response(frames, { status: 200, headers: { 'Content-Type': 'text/event-stream' } });
    }
    if (url.pathname === '/v1/vocabularies') {
      if (options.saveFails === 'network') throw new TypeError('Failed to fetch');
      if (options.saveFails === 'refused') {
        return json({ error: { errorCode: 'vocabulary.vocabulary.not_found', code: 404 } }, 404);
      }
      saved.push(JSON.parse(String(init?.body)));
      return json({ data: { id: 'uv1', vocabularyId: 'v1', createdAt: '', vocabulary: FINAL } });
    }
    return json({ data: {} });
  });
  vi.stubGlobal('fetch', fetchMock);
  return { saved, streamBodies, fetchMock };
}

/** Signs a learner in, as the sign-in would: the session is stored and this page holds it. */
export function signInAs(userId: string): void {
  useAuthStore.getState().setSession({ accessToken: `${base64url({ alg: 'none' })}.${base64url({ sub: userId })}.x` });
}
