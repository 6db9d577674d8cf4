import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { ThemeProvider } from '@/design';
import { changeLanguage, init } from '@/i18n';
import { usePracticeStore } from '@/stores';
import { MistakesScreen } from './MistakesScreen';

beforeAll(init);
afterEach(async () => {
  cleanup();
  usePracticeStore.setState({ lastRunMistakes: [], lastRunSessionId: null });
  await changeLanguage('en');
});

function renderAt(address: string) {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={[address]}>
        <ThemeProvider mode="light" palette="default">
          <MistakesScreen />
        </ThemeProvider>
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

function showMistakes(count: number) {
  usePracticeStore
    .getState()
    .setLastRunMistakes(Array.from({ length: count }, (_, index) => ({ questionIndex: index, question: `Q${index}`, selectedText: 'a', correctText: 'b' })), 's1');
  renderAt('/practice/mistakes?session=s1');
  return screen.getByTestId('mistakes-count').textContent;
}

describe('mistakes count', () => {
  it.each([
    ['en', 0, 'No mistakes 🎉'],
    ['en', 1, '1 mistake'],
    ['en', 2, '2 mistakes'],
    ['ru', 1, '1 ошибка'],
    ['ru', 3, '3 ошибки'],
    ['ru', 5, '5 ошибок'],
    ['ru', 21, '21 ошибка'],
  ] as const)('in %s with %i mistakes reads "%s"', async (language, count, text) => {
    await changeLanguage(language);
    expect(showMistakes(count)).toBe(text);
  });
});

describe('what the review shows without mistakes kept for it', () => {
  it('a page opened afresh without a session says it has nothing to show, never a perfect run', () => {
    renderAt('/practice/mistakes');
    expect(screen.getByTestId('mistakes-nothing').textContent).toBe('There is nothing to show for this practice.');
    expect(screen.getByTestId('mistakes-count').textContent).toBe('');
    expect(screen.queryByTestId('perfect-run')).toBeNull();
  });

  it('the mistakes kept for another session are not shown for this one: it is read from the service', () => {
    usePracticeStore.getState().setLastRunMistakes([], 'other');
    renderAt('/practice/mistakes?session=s1');
    expect(screen.getByTestId('mistakes-loading')).toBeTruthy();
    expect(screen.queryByTestId('perfect-run')).toBeNull();
    expect(screen.getByTestId('mistakes-count').textContent).toBe('');
  });

  it("a run's own mistakes are kept for its session", () => {
    usePracticeStore.setState({ activeSessionId: 'run-1' });
    usePracticeStore.getState().setLastRunMistakes([{ questionIndex: 0, question: 'Q', selectedText: 'a', correctText: 'b' }]);
    renderAt('/practice/mistakes?session=run-1');
    expect(screen.getAllByTestId('mistake-card')).toHaveLength(1);
  });
});
