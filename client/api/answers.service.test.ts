// Every answer the client reads, fetched from the stand-in through the client's own operations:
// the schemas must accept what a real service sends, or every screen would show its error state.
import { describe, expect, it } from 'vitest';
import {
  fetchCaptureKeys,
  fetchLearningProfiles,
  fetchNotifications,
  fetchOnboardingOptions,
  fetchPreferences,
  loginHistoryQueryOptions,
  sessionsQueryOptions,
} from './account';
import { useAuthStore } from './auth/store';
import { apiClient, UnreadableAnswerError } from './core';
import { fetchDialogue, fetchDialogues, fetchDialogueThemes } from './dialogues';
import { fetchPhraseLog, fetchUserPhrase, fetchUserPhrasePage } from './phrasebook';
import {
  fetchChallengeByToken,
  fetchChallengeForSession,
  fetchCurrentPracticeSession,
  fetchPracticeQueue,
  fetchPracticeSession,
  fetchPracticeSessionsPage,
  fetchPracticeWordIds,
  fetchPracticeWords,
  fetchSentChallenges,
  fetchSessionResult,
} from './practice';
import { fetchWordLog } from './practice/wordLogs';
import { signIn } from './testing/standIn';
import {
  fetchExerciseStats,
  fetchMotivations,
  fetchTodayVocabulary,
  fetchUserVocabulary,
  fetchUserVocabularyPage,
  fetchVocabularyContexts,
  fetchVocabularyStats,
} from './vocabulary';

const NO_FILTERS = { cefrLevels: [], contextTags: [], dateRange: null, source: null, memory: null };

async function signInAs(email: string) {
  const tokens = await signIn(email);
  useAuthStore.getState().setSession({ accessToken: tokens.access_token, refreshToken: tokens.refresh_token });
}

/** Reads the queries' functions without a cache: what a screen would be handed. */
const run = <T,>(options: { queryFn?: unknown }) => (options.queryFn as (context: { signal: AbortSignal }) => Promise<T>)({
  signal: new AbortController().signal,
});

describe.each(['ada@quillo.test', 'rich@quillo.test', 'empty@quillo.test', 'new@quillo.test'])('answers for %s', (email) => {
  it('account answers fit', async () => {
    await signInAs(email);
    await fetchPreferences(apiClient);
    await fetchLearningProfiles(apiClient);
    await fetchOnboardingOptions(apiClient);
    await fetchNotifications(apiClient);
    await fetchCaptureKeys(apiClient);
    await run(sessionsQueryOptions(apiClient));
    await run(loginHistoryQueryOptions(apiClient));
  });

  it('word-bank answers fit', async () => {
    await signInAs(email);
    const page = await fetchUserVocabularyPage(apiClient, NO_FILTERS, 1);
    const first = page.data[0];
    if (first) {
      await fetchUserVocabulary(apiClient, first.id);
      await fetchWordLog(apiClient, first.vocabularyId);
    }
    await fetchTodayVocabulary(apiClient);
    await fetchVocabularyStats(apiClient);
    await fetchExerciseStats(apiClient);
    await fetchVocabularyContexts(apiClient);
    await fetchMotivations(apiClient, 'en');
  });

  it('practice answers fit', async () => {
    await signInAs(email);
    await fetchPracticeQueue(apiClient);
    await fetchPracticeWords(apiClient, 'learning', 12);
    await fetchPracticeWordIds(apiClient, 'now');
    const sessions = await fetchPracticeSessionsPage(apiClient, {}, 1);
    for (const row of sessions.data.slice(0, 3)) {
      await fetchPracticeSession(apiClient, row.id);
      if (row.status === 'Completed') await fetchSessionResult(apiClient, row.id);
      await fetchChallengeForSession(apiClient, row.id);
    }
    const sent = await fetchSentChallenges(apiClient, 10);
    const duel = sent.challenges[0];
    // The stand-in's sent duels are figures; a token it has no duel for answers 404, not a bad answer.
    if (duel) await fetchChallengeByToken(apiClient, duel.token).catch((error: unknown) => expect(error).not.toBeInstanceOf(UnreadableAnswerError));
  });

  it('phrase and dialogue answers fit', async () => {
    await signInAs(email);
    const phrases = await fetchUserPhrasePage(apiClient, {}, 1);
    const phrase = phrases.data[0];
    if (phrase) {
      await fetchUserPhrase(apiClient, phrase.id);
      await fetchPhraseLog(apiClient, phrase.id);
    }
    await fetchDialogueThemes(apiClient);
    const dialogues = await fetchDialogues(apiClient);
    const dialogue = dialogues[0];
    if (dialogue) await fetchDialogue(apiClient, dialogue.id);
  });
});

describe('a session the learner starts', () => {
  it('fits, item by item', async () => {
    await signInAs('talk@quillo.test');
    const session = await fetchCurrentPracticeSession(apiClient);
    expect(session.items.every((item) => typeof item.position === 'number')).toBe(true);
  });
});
