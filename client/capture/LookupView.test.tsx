import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { init } from '../i18n';
import { loadLanguageDetector } from './languageDetector';
import { LookupView, type LookupViewProps } from './LookupView';
import { signInAs, stubService, type StubProfile } from './stubLookupService';

const TEXT = 'A persistent rumour spread quickly.';

function renderView(props: Partial<LookupViewProps> = {}) {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <QueryClientProvider client={queryClient}>
      <LookupView sourceText={TEXT} sourceUrl={null} {...props} />
    </QueryClientProvider>,
  );
}

const button = (name: string) => screen.getByRole('button', { name });

beforeAll(async () => {
  await init();
  // The capture window prefetches the language identifier once its first screen stands.
  await loadLanguageDetector();
});

beforeEach(() => {
  localStorage.clear();
  signInAs('user-1');
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('LookupView, page mode', () => {
  it('opens with "persistent" selected and hides the save of a stale result until the selection matches again', async () => {
    const service = stubService();
    const onSaved = vi.fn();
    renderView({ onSaved });
    expect(screen.getByText('1 / 3')).toBeTruthy();
    expect(button('persistent').getAttribute('aria-pressed')).toBe('true');
    await waitFor(() => expect((button('LOOK UP') as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(button('LOOK UP'));
    await waitFor(() => expect(button('SAVE TO QUILLO')).toBeTruthy());
    expect(service.streamBodies[0]).toMatchObject({ word: 'persistent' });

    fireEvent.click(button('rumour'));
    expect(screen.queryByRole('button', { name: 'SAVE TO QUILLO' })).toBeNull();
    fireEvent.click(button('rumour'));
    expect(button('SAVE TO QUILLO')).toBeTruthy();
    expect(service.streamBodies).toHaveLength(1);

    fireEvent.click(button('SAVE TO QUILLO'));
    await waitFor(() => expect(button('SAVED TO QUILLO')).toBeTruthy());
    expect(onSaved).toHaveBeenCalledTimes(1);
  });

  it.each([
    [true, "We couldn't confirm this save. The word is kept on this device and will sync automatically."],
    [false, "You're offline - this word will sync automatically once you're back online."],
  ])('a save queued after its answers were lost (device online: %s) tells why', async (online, text) => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
    stubService({ saveFails: 'network' });
    renderView();
    await waitFor(() => expect((button('LOOK UP') as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(button('LOOK UP'));
    await waitFor(() => expect(button('SAVE TO QUILLO')).toBeTruthy());
    fireEvent.click(button('SAVE TO QUILLO'));
    await waitFor(() => expect(button('PENDING SYNC')).toBeTruthy());
    expect(screen.getByText(text)).toBeTruthy();
  });

  it('offers the capture state action for a language the learner could add', async () => {
    const profiles: StubProfile[] = [
      { id: 'p-en', targetLanguage: 'en', isDefault: true, archivedAt: null },
      { id: 'p-fr', targetLanguage: 'fr', isDefault: false, archivedAt: null },
    ];
    stubService({ profiles, offered: ['en', 'fr', 'de'] });
    renderView({ sourceText: 'Ich habe heute leider keine Zeit für dich, mein Freund.', initialWord: 'Zeit' });
    await waitFor(() => expect(button('ADD GERMAN')).toBeTruthy());
    expect(screen.getByRole('note').textContent).toBe(
      'You have no German profile yet. Add one and this word goes straight into it.',
    );
  });
});

describe('LookupView, sheet mode', () => {
  it('looks an addable word up at once with the current profile, and closes', async () => {
    const profiles: StubProfile[] = [
      { id: 'p-en', targetLanguage: 'en', isDefault: true, archivedAt: null },
      { id: 'p-fr', targetLanguage: 'fr', isDefault: false, archivedAt: null },
    ];
    const service = stubService({ profiles, offered: ['en', 'fr', 'de'] });
    const onClose = vi.fn();
    renderView({ sourceText: 'Ich habe heute leider keine Zeit für dich, mein Freund.', initialWord: 'Zeit', showHeader: true, onClose });
    await waitFor(() => expect(screen.getByRole('note')).toBeTruthy());
    const profilesAsked = () =>
      service.fetchMock.mock.results.filter((_, i) => String(service.fetchMock.mock.calls[i]?.[0]).endsWith('/profiles'));
    await waitFor(() => expect(profilesAsked().length).toBeGreaterThan(0));
    await act(() => Promise.all(profilesAsked().map((r) => r.value)));
    fireEvent.click(button('LOOK UP'));
    await waitFor(() => expect(service.streamBodies).toHaveLength(1));
    expect(service.streamBodies[0]).toMatchObject({ word: 'Zeit', profileId: 'p-en' });
    expect(service.fetchMock.mock.calls.some(([, init]) => init?.method === 'PATCH')).toBe(false);
    await waitFor(() => expect(button('Back')).toBeTruthy());
    fireEvent.click(button('Close'));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
