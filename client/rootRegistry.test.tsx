import { act, screen, within } from '@testing-library/react';
import type { Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from './api/auth';
import { enqueuePendingVocabulary } from './api/queues';
import { signInAs, stubService } from './capture/stubLookupService';
import { registeredRootNames, startRoot, type RootProps } from './rootRegistry';
import { DEFAULT_THEME_SETTINGS, useThemeStore } from './stores';
import './main';

let container: HTMLElement;
let root: Root | undefined;

async function start(name: string, props?: RootProps) {
  await act(async () => {
    root = await startRoot(name, container, props);
  });
}

beforeEach(() => {
  localStorage.clear();
  useAuthStore.setState({ isLoading: true, isAuthenticated: false, user: null, accessToken: null });
  useThemeStore.setState({ ...DEFAULT_THEME_SETTINGS, isHydrated: false });
  container = document.createElement('div');
  document.body.append(container);
});

afterEach(() => {
  act(() => root?.unmount());
  root = undefined;
  container.remove();
  vi.unstubAllGlobals();
});

describe('named roots of the bundle', () => {
  it('registers the app and the share sheet; a page without the app container starts neither', () => {
    expect(registeredRootNames()).toEqual(['main', 'ShareDialog']);
    expect(document.body.querySelector('[role="dialog"], [data-testid="app-frame"]')).toBeNull();
  });

  it('refuses to start a root that is not registered', async () => {
    await expect(startRoot('SettingsDialog', container)).rejects.toThrow(/SettingsDialog/);
  });

  it('the share sheet asks a signed-out learner to log in first', async () => {
    stubService();
    await start('ShareDialog', { sharedText: 'A persistent rumour.' });
    // Named by its title, as a screen reader announces it.
    const sheet = await screen.findByRole('dialog', { name: 'QUILLO AI' });
    expect(within(sheet).getByText('Open Quillo and log in first to look up and save words from other apps.')).toBeTruthy();
    expect(within(sheet).getByRole('button', { name: 'Close' })).toBeTruthy();
    expect(screen.getByTestId('share-dialog-backdrop')).toBeTruthy();
  });

  it('the share sheet sends the signed-in learner\'s queued words, and only theirs', async () => {
    const service = stubService();
    await enqueuePendingVocabulary({ lemma: 'theirs' } as never, 'user-2');
    await enqueuePendingVocabulary({ lemma: 'mine' } as never, 'user-1');
    signInAs('user-1');
    await start('ShareDialog', { sharedText: 'A persistent rumour.' });
    await vi.waitFor(() => expect(service.saved).toContainEqual({ lemma: 'mine' }));
    expect(service.saved).toEqual([{ lemma: 'mine' }]);
  });

  it.each([
    ['a quoted sentence with its address', { sharedText: '"A persistent rumour." https://news.example/a' }, ['persistent', 'rumour'], null],
    ['a shared text that is not a string', { sharedText: 42 }, [], 'No text was captured.'],
    ['no shared text', {}, [], 'No text was captured.'],
  ])('for a signed-in learner the share sheet looks up %s', async (_, props, words, notice) => {
    stubService();
    signInAs('user-1');
    await start('ShareDialog', props);
    const sheet = await screen.findByRole('dialog', { name: 'QUILLO AI' });
    for (const word of words) expect(await within(sheet).findByRole('button', { name: word })).toBeTruthy();
    if (notice) expect(await within(sheet).findByText(notice)).toBeTruthy();
    expect(sheet.textContent).not.toMatch(/news\.example/);
  });
});
