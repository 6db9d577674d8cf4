import { useQueries, useQueryClient } from '@tanstack/react-query';
import { apiClient, ExerciseSessionStatus } from '@/api/core';
import { profileRead, useActiveProfileId } from '@/api/account';
import { practiceWordsQueryOptions, toDuelRow, usePracticeList, usePracticeQueue, useSentChallenges } from '@/api/practice';
import { useUserPhraseList } from '@/api/phrasebook';
import { useExerciseStats } from '@/api/vocabulary';
import { BOARD_SAMPLE_LIMIT, deriveReckoning, mergeUpcoming, PRACTICE_BANDS, UPCOMING_GROUPS, type BankGroup } from './boardValues';

const WORD_GROUPS = [...UPCOMING_GROUPS, ...PRACTICE_BANDS] as const;
const NO_PHRASE_FILTERS = {};

/**
 * Everything the board reads. The queue, the record and the session list are the board itself:
 * when one of them could not be loaded the screen says so (`loads`); the other cards show what
 * they have. Whatever failed to refresh keeps what it had, and the screen says so (`refreshes`).
 */
export function useBoardData() {
  const queryClient = useQueryClient();
  const profile = useActiveProfileId(apiClient) ?? null;
  const queue = usePracticeQueue(apiClient);
  const stats = useExerciseStats(apiClient);
  const list = usePracticeList(apiClient);
  const sent = useSentChallenges(apiClient);
  const phrases = useUserPhraseList(apiClient, NO_PHRASE_FILTERS);
  const words = useQueries({
    queries: WORD_GROUPS.map((group) =>
      profileRead(queryClient, profile, (scope) => practiceWordsQueryOptions(apiClient, scope, group, BOARD_SAMPLE_LIMIT)),
    ),
  });

  // A refresh that failed keeps what was loaded before on the board (the screen says it could not refresh).
  const queueData = queue.data;
  const statsData = stats.data;
  const pageOf = (index: number) => words[index]?.data;

  const upcoming = mergeUpcoming(UPCOMING_GROUPS.map((_group, index) => pageOf(index)));
  const samples: Partial<Record<BankGroup, string[]>> = {};
  PRACTICE_BANDS.forEach((band, index) => {
    samples[band] = (pageOf(UPCOMING_GROUPS.length + index)?.words ?? []).map((word) => word.lemma);
  });
  const completed = (list.data?.pages ?? [])
    .flatMap((page) => page.data)
    .filter((row) => row.status === ExerciseSessionStatus.Completed);
  const sentData = sent.data;
  return {
    loads: [queue, stats, list],
    refreshes: [queue, stats, list, sent, phrases, ...words],
    reckoning: deriveReckoning(queueData, statsData, queue.isFetching),
    stats: statsData,
    upcoming,
    upcomingLoading: words.slice(0, UPCOMING_GROUPS.length).some((query) => query.isLoading),
    samples,
    completed,
    duelRows: (sentData?.challenges ?? []).map(toDuelRow),
    duelTotal: sentData?.total ?? 0,
    duelsLoading: sent.isLoading,
    refetchSent: sent.refetch,
    phraseTotal: phrases.data?.pages[0]?.pagination.total ?? null,
  };
}
