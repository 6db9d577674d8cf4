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
  usePracticeStore.getState().setLastRunMistakes([]);
  await changeLanguage('en');
});

function showMistakes(count: number) {
  usePracticeStore
    .getState()
    .setLastRunMistakes(Array.from({ length: count }, (_, index) => ({ questionIndex: index, question: `Q${index}`, selectedText: 'a', correctText: 'b' })));
  render(
    <MemoryRouter>
      <ThemeProvider mode="light" palette="default">
        <MistakesScreen />
      </ThemeProvider>
    </MemoryRouter>,
  );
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
