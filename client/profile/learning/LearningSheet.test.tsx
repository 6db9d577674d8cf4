import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { ThemeProvider } from '@/design';
import { setLearner } from '@/hooks/testSupport';
import { i18n, init } from '@/i18n';
import { LearningSheet } from './LearningSheet';

beforeAll(async () => {
  await init();
  await i18n.changeLanguage('en');
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

/** A service holding the stored modules; it records every preferences change it is sent. */
function serviceWith(practiceModules: string[]) {
  const saved: unknown[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const path = new URL(url).pathname;
      if (path === '/v1/preferences' && init.method === 'PATCH') {
        saved.push(JSON.parse(String(init.body)));
        return new Response(JSON.stringify({ data: { onboardingCompletedAt: '2026-01-05T09:00:00.000Z' } }), { status: 200 });
      }
      if (path === '/v1/preferences') return new Response(JSON.stringify({ data: { onboardingCompletedAt: '2026-01-05T09:00:00.000Z', practiceModules, targetLanguage: 'de' } }), { status: 200 });
      return new Response(JSON.stringify({ data: null }), { status: 200 });
    }),
  );
  return saved;
}

async function openSheet() {
  setLearner('u1');
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={queryClient}>
      <ThemeProvider mode="light">
        <LearningSheet />
      </ThemeProvider>
    </QueryClientProvider>,
  );
  // Tiles take presses once the stored modules are adopted.
  await vi.waitFor(() => expect(screen.getByTestId('module-Register')).toHaveProperty('disabled', false));
}

const press = async (key: string) => {
  await act(async () => {
    fireEvent.click(screen.getByTestId(`module-${key}`));
  });
};

describe('learning sheet', () => {
  it('sends the whole picked set, in the order picked, after adding a module', async () => {
    const saved = serviceWith(['Hangman', 'Cloze', 'Flashcard']);
    await openSheet();
    await press('Register');
    await vi.waitFor(() => expect(saved).toEqual([{ practiceModules: ['Hangman', 'Cloze', 'Flashcard', 'Register'] }]));
    await press('Cloze');
    await vi.waitFor(() => expect(saved.at(-1)).toEqual({ practiceModules: ['Hangman', 'Flashcard', 'Register'] }));
  });

  it('keeps three modules picked: taking one away then sends nothing', async () => {
    const saved = serviceWith(['Hangman', 'Cloze', 'Flashcard']);
    await openSheet();
    await press('Cloze');
    expect(screen.getByTestId('module-Cloze').getAttribute('aria-pressed')).toBe('true');
    // The next change is the first request: the refused one sent nothing before it.
    await press('Register');
    await vi.waitFor(() => expect(saved).toHaveLength(1));
    expect(saved).toEqual([{ practiceModules: ['Hangman', 'Cloze', 'Flashcard', 'Register'] }]);
  });
});
