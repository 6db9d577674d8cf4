import { randomUUID } from 'node:crypto';
import { beforeEach, describe, expect, it } from 'vitest';
import { userFromAccessToken } from '../auth/claims';
import { writeSharedSession } from '../auth/sharedSession';
import { useAuthStore } from '../auth/store';
import { nextSavedAt, setTokens } from '../auth/tokenStorage';
import { apiClient } from '../core/apiClient';
import { refusedCopyOf, signIn, STAND_IN_ORIGIN } from '../testing/standIn';
import type { CreateVocabularyPayload } from '../vocabulary/types';
import { drainPendingVocabularies, enqueuePendingVocabulary, listPendingVocabularies } from './pendingVocabularies';
import { signedIn } from './sessions.testing';

async function newLearner(name: string) {
  const email = `${name}-${randomUUID()}@quillo.test`;
  const created = await fetch(`${STAND_IN_ORIGIN}/dev/users`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ email }),
  });
  expect(created.status).toBe(201);
  const tokens = await signIn(email);
  return { tokens, id: userFromAccessToken(tokens.access_token)?.id ?? '' };
}

async function savedLemmas(accessToken: string): Promise<string[]> {
  const answer = await fetch(`${STAND_IN_ORIGIN}/v1/user-vocabularies?page=1&limit=100`, { headers: { Authorization: `Bearer ${accessToken}` } });
  return ((await answer.json()) as { data: Array<{ vocabulary: { lemma: string } }> }).data.map((entry) => entry.vocabulary.lemma);
}

beforeEach(() => localStorage.clear());

describe('a queued word against the stand-in', () => {
  it("whose learner's token is refused after another window signed someone else in is kept for its learner, not sent with the other's token", async () => {
    const ada = await newLearner('ada');
    const bo = await newLearner('bo');
    const lemma = `owned-${randomUUID().slice(0, 8)}`;
    await enqueuePendingVocabulary({ lemma, language: 'en', captureSource: { captureSurface: 'web' } } as CreateVocabularyPayload, ada.id);
    // This page still holds Ada's session, whose token has run out; another window has signed Bo in.
    useAuthStore.getState().setSession({ accessToken: refusedCopyOf(ada.tokens.access_token), refreshToken: ada.tokens.refresh_token });
    const bosSession = { accessToken: bo.tokens.access_token, refreshToken: bo.tokens.refresh_token };
    const savedAt = nextSavedAt();
    setTokens(bosSession, savedAt);
    await writeSharedSession({ session: bosSession, savedAt });

    expect(await drainPendingVocabularies(apiClient, signedIn(ada.id))).toEqual({ succeeded: 0, stopped: true });
    expect(await savedLemmas(bo.tokens.access_token)).not.toContain(lemma);
    expect((await listPendingVocabularies()).map((entry) => entry.userId)).toEqual([ada.id]);

    // Ada signs in again: her word is stored for her, once.
    useAuthStore.getState().setSession({ accessToken: ada.tokens.access_token, refreshToken: ada.tokens.refresh_token });
    expect(await drainPendingVocabularies(apiClient, signedIn(ada.id))).toEqual({ succeeded: 1, stopped: false });
    expect((await savedLemmas(ada.tokens.access_token)).filter((saved) => saved === lemma)).toHaveLength(1);
    expect(await savedLemmas(bo.tokens.access_token)).not.toContain(lemma);
  });
});
