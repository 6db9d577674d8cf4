import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { practiceKeys } from '@/api/practice';
import { createTheme, ThemeProvider } from '@/design';
import { changeLanguage, i18n, init } from '@/i18n';
import { PracticeResultScreen } from './PracticeResultScreen';

beforeAll(async () => {
  await init();
  await i18n.changeLanguage('en');
});
afterEach(cleanup);

const theme = createTheme('default', 'light');

/** The colour as the page writes it, so it compares with what the bar carries. */
function cssColor(color: string): string {
  const probe = document.createElement('div');
  probe.style.background = color;
  return probe.style.background;
}

/** `completionKnown` false: a session finished before, whose completion this screen never saw. */
function showResult(scorePercent: number, completionTimeMs = 0, currentStreak = 0, completionKnown = true, answered?: number) {
  // A session without a duel: nothing is fetched.
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  queryClient.setQueryData(practiceKeys.challengeForSession('s1'), null);
  render(
    <QueryClientProvider client={queryClient}>
      <ThemeProvider mode="light" palette="default">
        <PracticeResultScreen
          sessionId="s1"
          title={null}
          scorePercent={scorePercent}
          completionTimeMs={completionKnown ? completionTimeMs : undefined}
          countsTowardLeaderboard
          streakCredited={false}
          currentStreak={completionKnown ? currentStreak : undefined}
          answered={answered}
          onPressMistakes={() => undefined}
          onPressBackToList={() => undefined}
        />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

describe('practice result', () => {
  it('a result whose completion is not known leaves out its time and streak instead of showing zeros', () => {
    showResult(80, 0, 0, false);
    expect(screen.getByTestId('result-score').textContent).toBe('80%');
    expect(screen.queryByTestId('result-time')).toBeNull();
    expect(screen.queryByTestId('result-streak')).toBeNull();
    expect(screen.queryByTestId('result-streak-note')).toBeNull();
  });

  it.each([
    [69.6, '70%', 'Great', theme.colors.positive],
    [49.4, '49%', 'Keep going', theme.colors.danger],
    [50, '50%', 'Good', theme.colors.warning],
    [89.5, '90%', 'Excellent', theme.colors.positive],
    [130, '100%', 'Excellent', theme.colors.positive],
    [-4, '0%', 'Keep going', theme.colors.danger],
  ])('a score of %d reads %s, "%s", with its bar in the tier colour', (score, shown, tier, color) => {
    showResult(score);
    expect(screen.getByTestId('result-score').textContent).toBe(shown);
    expect(screen.getByTestId('result-tier').textContent).toBe(tier);
    const bar = screen.getByTestId('result-bar');
    expect(bar.style.width).toBe(shown);
    expect(bar.style.background).toBe(cssColor(color));
  });

  it('a session with no answers shows no score and no tier, and says why', () => {
    showResult(0, 0, 0, false, 0);
    expect(screen.getByTestId('result-score').textContent).toBe('\u2014');
    expect(screen.queryByTestId('result-tier')).toBeNull();
    expect(screen.getByTestId('result-bar').style.width).toBe('0%');
    expect(screen.getByTestId('result-no-answers').textContent).toBe('No question was answered in this practice.');
  });

  it.each([
    [59_600, 'Time spent: 1m 0s'],
    [59_400, 'Time spent: 59s'],
  ])('%i ms reads "%s"', (ms, text) => {
    showResult(80, ms);
    expect(screen.getByTestId('result-time').textContent).toBe(text);
  });

  it.each([
    ['en', 0, '0 days'],
    ['en', 1, '1 day'],
    ['ru', 2, '2 дня'],
    ['ru', 5, '5 дней'],
    ['ru', 21, '21 день'],
  ] as const)('in %s a streak of %i reads "%s"', async (language, streak, text) => {
    await changeLanguage(language);
    try {
      showResult(80, 0, streak);
      expect(screen.getByTestId('result-streak').textContent).toBe(text);
    } finally {
      await changeLanguage('en');
    }
  });
});
