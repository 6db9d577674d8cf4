import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { apiClient } from '../core/apiClient';
import { LearnerChangedError } from '../core/client';
import { watchLearnerSession } from './learnerSession';
import { writeSharedSession, type SharedSession } from './sharedSession';
import { useAuthStore } from './store';
import { unsignedJwt } from './testTokens';
import { nextSavedAt } from './tokenStorage';

const sessionOf = (sub: string) => ({ accessToken: unsignedJwt({ sub }), refreshToken: `refresh-${sub}` });
const bo = sessionOf('bo');
const sent: Request[] = [];

/** What another page saved: the shared copy holds it, and this page's store has not heard of it. */
async function savedByAnotherPage(session: SharedSession['session']): Promise<void> {
  await writeSharedSession({ session, savedAt: nextSavedAt() + 1_000 });
}

beforeEach(() => {
  localStorage.clear();
  sent.length = 0;
  vi.stubGlobal('fetch', async (input: string, init: RequestInit) => {
    sent.push(new Request(input, init));
    return Response.json({ data: {} });
  });
  useAuthStore.getState().setSession(sessionOf('ada'));
});
afterEach(() => vi.unstubAllGlobals());

describe("a page follows the session another page saved", () => {
  it.each([
    { change: 'a sign-out', session: null, bearer: null },
    { change: 'another learner signing in', session: bo, bearer: `Bearer ${bo.accessToken}` },
  ])('its next request after $change carries that session, and the old learner\'s deferred work ends', async ({ session, bearer }) => {
    const adasWork = watchLearnerSession('ada');
    await savedByAnotherPage(session);
    await apiClient.request({ method: 'GET', path: '/v1/preferences' });
    expect(sent.map((request) => request.headers.get('Authorization'))).toEqual([bearer]);
    expect(adasWork.signal.aborted).toBe(true);
  });

  it('sends nothing of the learner who signed out elsewhere', async () => {
    await savedByAnotherPage(null);
    await expect(apiClient.request({ method: 'POST', path: '/v1/vocabularies', body: {}, asLearner: 'ada' })).rejects.toBeInstanceOf(LearnerChangedError);
    expect(sent).toEqual([]);
  });

  it('takes on the change as soon as the other page tells it, with no request of its own', async () => {
    useAuthStore.getState().hydrate();
    await savedByAnotherPage(bo);
    const otherPage = new BroadcastChannel('quillo.session');
    otherPage.postMessage({ kind: 'session-changed' });
    otherPage.close();
    await vi.waitFor(() => expect(useAuthStore.getState().user?.id).toBe('bo'));
    expect(sent).toEqual([]);
  });
});
