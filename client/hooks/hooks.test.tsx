import { QueryClient } from '@tanstack/react-query';
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeDesktopHost, removeFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host';
import { useAuthStore } from '@/api/auth';
import { useLocaleStore } from '@/i18n';
import * as i18nModule from '@/i18n';
import { DEFAULT_THEME_SETTINGS, usePendingThemeSave, usePracticeStore, useThemeStore, useVocabularySelectionStore } from '@/stores';
import { fakeApiClient } from '@/api/vocabulary/fakeApiClient';
import { deviceRegistrationFromUserAgent } from './deviceInfo';
import { useLockScreenPractice } from './useLockScreenPractice';
import { chooseInterfaceLocale, useLocaleSync } from './useLocaleSync';
import { deviceTimeZone, useDeviceLocaleSync, useTimezoneSync } from './usePreferenceReport';
import { useSessionRegistration } from './useSessionRegistration';
import { useSessionScopedReset } from './useSessionScopedReset';
import { useAppIconSync, useThemeSync } from './useThemeSync';
import { loadOfflineQueues, useOfflineQueueSync } from '@/api/queues';
import { QUEUE_RETRY_FIRST_MS } from '@/api/queues/useOfflineQueueSync';
import * as vocabularyQueue from '@/api/queues/pendingVocabularies';
import * as attemptQueue from '@/api/queues/pendingAttempts';
import * as preferenceQueue from '@/api/queues/pendingPreferences';
import * as queueLoader from '@/api/queues/loadOfflineQueues';
import { readPendingPreferences } from '@/api/queues/pendingPreferences';
import { ONBOARDED_AT, preferencesService, setLearner, wrapperWith } from './testSupport';

function setVisibility(state: 'visible' | 'hidden') {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
  document.dispatchEvent(new Event('visibilitychange'));
}

beforeEach(() => {
  localStorage.clear();
  setLearner('learner-1');
});

afterEach(() => {
  cleanup();
  removeFakeDesktopHost();
  vi.restoreAllMocks();
  setVisibility('visible');
});

describe('useSessionScopedReset', () => {
  it('clears the cache on every change of learner, but not when the session is first restored', () => {
    const queryClient = new QueryClient();
    const seed = () => queryClient.setQueryData(['user-vocabularies'], ['word']);
    const cached = () => queryClient.getQueryData(['user-vocabularies']);
    useAuthLoading();
    const { rerender } = renderHook(() => useSessionScopedReset(), { wrapper: wrapperWith(queryClient) });
    seed();
    act(() => setLearner('learner-1'));
    rerender();
    expect(cached()).toEqual(['word']);

    usePracticeStore.setState({ sessionId: 'session-1' } as never);
    useVocabularySelectionStore.setState({ isSelectionModeActive: true });
    act(() => setLearner(null));
    expect(cached()).toBeUndefined();
    expect(useVocabularySelectionStore.getState().isSelectionModeActive).toBe(false);

    seed();
    rerender();
    expect(cached()).toEqual(['word']);
    act(() => setLearner('learner-1'));
    expect(cached()).toBeUndefined();
  });
});

/** The session store starts loading until the root layout restores the session. */
function useAuthLoading() {
  useAuthStore.setState({ isLoading: true, isAuthenticated: false, user: null });
}

describe('chooseInterfaceLocale', () => {
  it.each([
    [{ appLanguage: 'de' }, { pin: 'de', resolved: 'de' }],
    [{ appLanguage: 'target', targetLanguage: 'fr' }, { pin: 'fr', resolved: 'fr' }],
    [{ appLanguage: 'native', nativeLanguage: 'ja', targetLanguage: 'fr' }, { pin: 'ja', resolved: 'ja' }],
    [{ appLanguage: 'native', targetLanguage: 'es' }, { pin: 'es', resolved: 'es' }],
    [{ appLanguage: 'xx' }, { pin: 'en', resolved: 'en' }],
  ])('%j → %j', (preferences, expected) => {
    expect(chooseInterfaceLocale(preferences)).toEqual(expected);
  });

  it('pins "system" while the applied language follows the device', () => {
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue(['pt-BR', 'en']);
    expect(chooseInterfaceLocale({ appLanguage: 'system', targetLanguage: 'de' })).toEqual({ pin: 'system', resolved: 'pt' });
  });
});

describe('useLocaleSync', () => {
  it('pins and applies the language of the preferences, and nothing while signed out', async () => {
    const change = vi.spyOn(i18nModule, 'changeLanguage').mockImplementation(async (code) => {
      useLocaleStore.getState().setResolved(code);
    });
    useLocaleStore.setState({ pinned: 'system', resolved: 'en' });
    const { client } = preferencesService({ appLanguage: 'fr', targetLanguage: 'de' });
    setLearner(null);
    const { rerender } = renderHook(() => useLocaleSync(client), { wrapper: wrapperWith() });
    expect(change).not.toHaveBeenCalled();

    act(() => setLearner('learner-1'));
    rerender();
    await waitFor(() => expect(useLocaleStore.getState()).toMatchObject({ pinned: 'fr', resolved: 'fr' }));
    expect(localStorage.getItem('@quillo/app-language')).toBe('fr');
    expect(change).toHaveBeenCalledTimes(1);
  });
});

describe('preference reports', () => {
  const patches = (requests: Array<{ method: string; body?: unknown }>) => requests.filter((r) => r.method === 'PATCH');

  it('sends nothing when the stored time zone is already the device one', async () => {
    const { client, requests } = preferencesService({ timezone: deviceTimeZone() });
    renderHook(() => useTimezoneSync(client), { wrapper: wrapperWith() });
    await waitFor(() => expect(requests.some((r) => r.path === '/v1/preferences')).toBe(true));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(patches(requests)).toEqual([]);
  });

  it.each([
    ['time zone', useTimezoneSync, { timezone: 'Pacific/Nowhere' }, { timezone: deviceTimeZone() }],
    ['device locale', useDeviceLocaleSync, { deviceLocale: 'zz' }, { deviceLocale: 'en' }],
  ])('reports a different %s once', async (_name, hook, stored, sent) => {
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue(['en-GB']);
    const { client, requests } = preferencesService(stored);
    renderHook(() => hook(client), { wrapper: wrapperWith() });
    await waitFor(() => expect(patches(requests)).toHaveLength(1));
    expect(patches(requests)[0]).toMatchObject({ path: '/v1/preferences', body: sent });
  });
});

describe('useSessionRegistration', () => {
  it('registers once per page, and tries again at the next sign-in after a failure', async () => {
    let failing = true;
    const { client, requests } = preferencesService({}, (request) => request.method === 'PUT' && failing);
    const puts = () => requests.filter((r) => r.method === 'PUT');
    const { rerender } = renderHook(() => useSessionRegistration(client), { wrapper: wrapperWith() });
    await waitFor(() => expect(puts()).toHaveLength(1));
    expect(puts()[0]).toMatchObject({ path: '/v1/sessions/current', body: { appVersion: '1.0.3' } });

    failing = false;
    act(() => setLearner(null));
    rerender();
    act(() => setLearner('learner-1'));
    rerender();
    await waitFor(() => expect(puts()).toHaveLength(2));
    act(() => setLearner(null));
    act(() => setLearner('learner-2'));
    rerender();
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(puts()).toHaveLength(2);
  });
});

describe('deviceRegistrationFromUserAgent', () => {
  it.each([
    [
      'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Safari/605.1.15',
      { deviceType: 'desktop', osName: 'Linux' },
    ],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36', { deviceType: 'desktop', osName: 'Windows', osVersion: '10.0' }],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', { deviceType: 'desktop', osName: 'macOS', osVersion: '10.15.7' }],
    ['Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile Safari/537.36', { deviceType: 'mobile', osName: 'Android', osVersion: '14' }],
    ['Mozilla/5.0 (iPad; CPU OS 17_2 like Mac OS X)', { deviceType: 'tablet', osName: 'iOS', osVersion: '17.2' }],
    ['curl/8.0', { deviceType: 'unknown' }],
  ])('%s', (agent, expected) => {
    expect(deviceRegistrationFromUserAgent(agent, '1.0.3')).toEqual({ appVersion: '1.0.3', ...expected });
  });
});

describe('useLockScreenPractice', () => {
  const posts = (requests: Array<{ method: string; path: string }>) =>
    requests.filter((r) => r.method === 'POST' && r.path === '/v1/notifications/lock-screen-practice');

  it.each([
    ['a practice screen', '/practice/s1', {}, 2],
    ['a practice screen, setting missing', '/practice/quick', { lockScreenPracticeEnabled: null }, 2],
    ['another screen', '/vocabularys', {}, 0],
    ['a practice screen with the setting off', '/practice/s1', { lockScreenPracticeEnabled: false }, 0],
  ])('on %s: one request per minimise (two minimises)', async (_name, path, preferences, expected) => {
    const { client, requests } = preferencesService(preferences);
    renderHook(() => useLockScreenPractice(client), { wrapper: wrapperWith(undefined, path) });
    await waitFor(() => expect(requests.some((r) => r.path === '/v1/preferences')).toBe(true));
    await new Promise((resolve) => setTimeout(resolve, 10));
    setVisibility('hidden');
    setVisibility('visible');
    setVisibility('hidden');
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(posts(requests)).toHaveLength(expected);
  });
});

describe('useAppIconSync', () => {
  beforeEach(() => useThemeStore.setState({ ...DEFAULT_THEME_SETTINGS, isHydrated: true }));

  it('sends the brand mark to the host, again on each change', async () => {
    const host = installFakeDesktopHost();
    renderHook(() => useAppIconSync());
    act(() => useThemeStore.setState({ brandMark: 'sage' }));
    await waitFor(() => expect(host.invokesOf('set_app_icon').map((i) => i.args.mark)).toEqual([DEFAULT_THEME_SETTINGS.brandMark, 'sage']));
  });
});

describe('useThemeSync', () => {
  beforeEach(() => useThemeStore.setState({ ...DEFAULT_THEME_SETTINGS, isHydrated: true }));

  it("takes the service's theme for a signed-in learner, and nothing while signed out", async () => {
    const { client } = preferencesService({ themeMode: 'light', colorPalette: 'alpine', fontSize: 'lg', brandMark: 'sage' });
    setLearner(null);
    const { rerender } = renderHook(() => useThemeSync(client), { wrapper: wrapperWith() });
    await act(() => Promise.resolve());
    expect(useThemeStore.getState()).toMatchObject({ mode: DEFAULT_THEME_SETTINGS.mode, palette: DEFAULT_THEME_SETTINGS.palette });

    act(() => setLearner('learner-1'));
    rerender();
    await waitFor(() =>
      expect(useThemeStore.getState()).toMatchObject({ mode: 'light', palette: 'alpine', fontSize: 'lg', brandMark: 'sage' }),
    );
  });
});

describe('a theme choice the service did not store', () => {
  beforeEach(() => {
    useThemeStore.setState({ ...DEFAULT_THEME_SETTINGS, isHydrated: true });
    usePendingThemeSave.setState({ fields: {}, inFlight: false });
  });

  it("keeps the learner's choice over the service's older value and sends it again when the network is back", async () => {
    let serviceUp = false;
    const stored = { onboardingCompletedAt: ONBOARDED_AT, themeMode: 'dark', colorPalette: 'americana', fontSize: 'md', brandMark: 'ink' };
    const { client, requests } = fakeApiClient((request) => {
      if (request.method === 'GET' && request.path === '/v1/preferences') return { data: { data: stored } };
      if (request.method === 'PATCH' && serviceUp) {
        Object.assign(stored, request.body);
        return { data: { data: stored } };
      }
      return { error: { error: { errorCode: 'server.unavailable', code: 503 } } };
    });
    // The choice was made on this device, kept there (the screen waits for that), and its save failed.
    useThemeStore.getState().setTheme({ palette: 'alpine' });
    await usePendingThemeSave.getState().begin({ colorPalette: 'alpine' });
    usePendingThemeSave.getState().fail();

    renderHook(() => useThemeSync(client), { wrapper: wrapperWith() });
    await waitFor(() => expect(requests.some((request) => request.method === 'PATCH')).toBe(true));
    expect(useThemeStore.getState().palette).toBe('alpine');
    expect(usePendingThemeSave.getState().fields).toEqual({ colorPalette: 'alpine' });

    serviceUp = true;
    act(() => window.dispatchEvent(new Event('online')));
    await waitFor(() => expect(usePendingThemeSave.getState().fields).toEqual({}));
    expect(stored.colorPalette).toBe('alpine');
    expect(useThemeStore.getState().palette).toBe('alpine');
  });
});

describe('a theme choice kept on the device', () => {
  const fresh = { userId: null, hydratedFor: null, fields: {}, inFlight: false };
  beforeEach(() => {
    useThemeStore.setState({ ...DEFAULT_THEME_SETTINGS, isHydrated: true });
    usePendingThemeSave.setState(fresh);
  });

  /** The service's stored preferences; PATCH fails while it is down. */
  function themeService(stored: Record<string, unknown>, up: () => boolean) {
    return fakeApiClient((request) => {
      if (request.method === 'GET' && request.path === '/v1/preferences') return { data: { data: { onboardingCompletedAt: ONBOARDED_AT, ...stored } } };
      if (request.method === 'PATCH' && up()) {
        Object.assign(stored, request.body);
        return { data: { data: { onboardingCompletedAt: ONBOARDED_AT, ...stored } } };
      }
      return { error: { error: { errorCode: 'server.unavailable', code: 503 } } };
    });
  }

  it("is sent again after a restart, to its own learner's account only, and then forgotten", async () => {
    const stored = { themeMode: 'dark', colorPalette: 'americana', fontSize: 'md', brandMark: 'ink' };
    let up = false;
    const { client, requests } = themeService(stored, () => up);
    const firstRun = renderHook(() => useThemeSync(client), { wrapper: wrapperWith() });
    await waitFor(() => expect(usePendingThemeSave.getState().hydratedFor).toBe('learner-1'));
    // Chosen while the service is out of reach, as the theme sheet does it.
    useThemeStore.getState().setTheme({ palette: 'alpine' });
    usePendingThemeSave.getState().begin({ colorPalette: 'alpine' });
    usePendingThemeSave.getState().fail();
    await waitFor(async () => expect(await readPendingPreferences('learner-1')).toEqual({ colorPalette: 'alpine' }));
    firstRun.unmount();

    // A restart: nothing of the page's memory is left, and local storage lost the theme.
    up = true;
    useThemeStore.setState({ ...DEFAULT_THEME_SETTINGS, isHydrated: true });
    usePendingThemeSave.setState(fresh);
    setLearner('learner-2');
    const otherLearner = renderHook(() => useThemeSync(client), { wrapper: wrapperWith() });
    await waitFor(() => expect(usePendingThemeSave.getState().hydratedFor).toBe('learner-2'));
    await act(() => Promise.resolve());
    expect(requests.filter((request) => request.method === 'PATCH')).toEqual([]);
    otherLearner.unmount();

    setLearner('learner-1');
    renderHook(() => useThemeSync(client), { wrapper: wrapperWith() });
    await waitFor(() => expect(stored.colorPalette).toBe('alpine'));
    expect(useThemeStore.getState().palette).toBe('alpine');
    await waitFor(async () => expect(await readPendingPreferences('learner-1')).toEqual({}));
    expect(usePendingThemeSave.getState().fields).toEqual({});
  });

  it('is not sent for another learner who signs in on the same page', async () => {
    const stored = { themeMode: 'dark', colorPalette: 'americana', fontSize: 'md', brandMark: 'ink' };
    let up = false;
    const { client, requests } = themeService(stored, () => up);
    const { rerender } = renderHook(() => useThemeSync(client), { wrapper: wrapperWith() });
    await waitFor(() => expect(usePendingThemeSave.getState().hydratedFor).toBe('learner-1'));
    usePendingThemeSave.getState().begin({ colorPalette: 'alpine' });
    usePendingThemeSave.getState().fail();

    up = true;
    act(() => setLearner('learner-2'));
    rerender();
    await waitFor(() => expect(usePendingThemeSave.getState().hydratedFor).toBe('learner-2'));
    act(() => window.dispatchEvent(new Event('online')));
    await act(() => Promise.resolve());
    expect(requests.filter((request) => request.method === 'PATCH' && JSON.stringify(request.body).includes('alpine'))).toEqual([]);
    expect(await readPendingPreferences('learner-1')).toEqual({ colorPalette: 'alpine' });
  });
});

describe('useOfflineQueueSync', () => {
  // The queues are fetched with the first replay; fetched here, the fake clocks below never wait on that.
  beforeAll(() => loadOfflineQueues());
  beforeEach(() => {
    vi.spyOn(preferenceQueue, 'drainPendingPreferences').mockResolvedValue({ succeeded: 0, stopped: false });
  });

  it('runs one drain at a time: the page coming back twice meanwhile asks for one more, run after it', async () => {
    let release: () => void = () => undefined;
    const attempts = vi.spyOn(attemptQueue, 'drainPendingAttempts').mockImplementation(
      () => new Promise((resolve) => (release = () => resolve({ succeeded: 0, touchedSessionIds: [], stopped: false }))),
    );
    const words = vi.spyOn(vocabularyQueue, 'drainPendingVocabularies').mockResolvedValue({ succeeded: 0, stopped: false });
    renderHook(() => useOfflineQueueSync(), { wrapper: wrapperWith() });
    await waitFor(() => expect(attempts).toHaveBeenCalledTimes(1));

    setVisibility('hidden');
    setVisibility('visible');
    setVisibility('hidden');
    setVisibility('visible');
    expect(attempts).toHaveBeenCalledTimes(1);

    await act(async () => release());
    // The one asked for meanwhile, once the first has ended.
    await waitFor(() => expect(attempts).toHaveBeenCalledTimes(2));
    await act(async () => release());
    await waitFor(() => expect(words).toHaveBeenCalledTimes(2));
    expect(attempts).toHaveBeenCalledTimes(2);
    setVisibility('hidden');
    setVisibility('visible');
    await waitFor(() => expect(attempts).toHaveBeenCalledTimes(3));
  });

  it('tries a replay told to retry later again by itself, also while the page is hidden, with a growing pause', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      vi.spyOn(attemptQueue, 'drainPendingAttempts').mockResolvedValue({ succeeded: 0, touchedSessionIds: [], stopped: false });
      const words = vi
        .spyOn(vocabularyQueue, 'drainPendingVocabularies')
        .mockResolvedValueOnce({ succeeded: 0, stopped: true })
        .mockResolvedValueOnce({ succeeded: 0, stopped: true })
        .mockResolvedValue({ succeeded: 1, stopped: false });
      renderHook(() => useOfflineQueueSync(), { wrapper: wrapperWith() });
      await act(() => vi.advanceTimersByTimeAsync(0));
      expect(words).toHaveBeenCalledTimes(1);
      await act(() => vi.advanceTimersByTimeAsync(QUEUE_RETRY_FIRST_MS));
      expect(words).toHaveBeenCalledTimes(2);

      // Hidden (a capture panel that hid itself), the next round still comes, after twice the pause.
      setVisibility('hidden');
      await act(() => vi.advanceTimersByTimeAsync(2 * QUEUE_RETRY_FIRST_MS - 1));
      expect(words).toHaveBeenCalledTimes(2);
      await act(() => vi.advanceTimersByTimeAsync(1));
      expect(words).toHaveBeenCalledTimes(3);

      // Everything sent: nothing more is tried.
      await act(() => vi.advanceTimersByTimeAsync(8 * QUEUE_RETRY_FIRST_MS));
      expect(words).toHaveBeenCalledTimes(3);
    } finally {
      vi.useRealTimers();
    }
  });

  it('tries a replay whose queues could not be fetched again by itself, and fetches them again for it', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      vi.spyOn(console, 'warn').mockImplementation(() => undefined);
      const fetches = vi
        .spyOn(queueLoader, 'loadOfflineQueues')
        .mockRejectedValueOnce(new TypeError('Failed to fetch dynamically imported module'));
      const attempts = vi.spyOn(attemptQueue, 'drainPendingAttempts').mockResolvedValue({ succeeded: 0, touchedSessionIds: [], stopped: false });
      vi.spyOn(vocabularyQueue, 'drainPendingVocabularies').mockResolvedValue({ succeeded: 0, stopped: false });
      renderHook(() => useOfflineQueueSync(), { wrapper: wrapperWith() });
      await act(() => vi.advanceTimersByTimeAsync(0));
      expect(fetches).toHaveBeenCalledTimes(1);
      expect(attempts).not.toHaveBeenCalled();

      await act(() => vi.advanceTimersByTimeAsync(QUEUE_RETRY_FIRST_MS));
      expect(fetches).toHaveBeenCalledTimes(2);
      expect(attempts).toHaveBeenCalledTimes(1);
    } finally {
      vi.useRealTimers();
    }
  });

  it('drains a moment after this page queued work of the learner signed in, and not for another learner\'s', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      vi.spyOn(attemptQueue, 'drainPendingAttempts').mockResolvedValue({ succeeded: 0, touchedSessionIds: [], stopped: false });
      const words = vi.spyOn(vocabularyQueue, 'drainPendingVocabularies').mockResolvedValue({ succeeded: 0, stopped: false });
      renderHook(() => useOfflineQueueSync(), { wrapper: wrapperWith() });
      await act(() => vi.advanceTimersByTimeAsync(0));
      expect(words).toHaveBeenCalledTimes(1);

      await act(() => vocabularyQueue.enqueuePendingVocabulary({ lemma: 'theirs' } as never, 'learner-2'));
      await act(() => vi.advanceTimersByTimeAsync(4 * QUEUE_RETRY_FIRST_MS));
      expect(words).toHaveBeenCalledTimes(1);

      await act(() => vocabularyQueue.enqueuePendingVocabulary({ lemma: 'mine' } as never, 'learner-1'));
      await act(() => vi.advanceTimersByTimeAsync(QUEUE_RETRY_FIRST_MS));
      expect(words).toHaveBeenCalledTimes(2);
      expect(words.mock.calls[1]?.[1].learner).toBe('learner-1');
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ['signs out', null, []],
    ['is replaced by another learner', 'learner-2', ['learner-2']],
  ])('a replay under way when the learner %s: nothing more is replayed for them, and the next learner\'s queue is', async (_name, next, drainedAfter) => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      let release: () => void = () => undefined;
      const attempts = vi.spyOn(attemptQueue, 'drainPendingAttempts').mockImplementation(
        () => new Promise((resolve) => (release = () => resolve({ succeeded: 0, touchedSessionIds: [], stopped: true }))),
      );
      vi.spyOn(vocabularyQueue, 'drainPendingVocabularies').mockResolvedValue({ succeeded: 0, stopped: true });
      renderHook(() => useOfflineQueueSync(), { wrapper: wrapperWith() });
      await act(() => vi.advanceTimersByTimeAsync(0));
      expect(attempts).toHaveBeenCalledTimes(1);
      // The page shown again meanwhile asks for one more replay, of the learner then signed in.
      setVisibility('hidden');
      setVisibility('visible');
      act(() => setLearner(next));
      await act(async () => release());
      for (let round = 0; round < 4; round += 1) {
        await act(() => vi.advanceTimersByTimeAsync(60_000));
        await act(async () => release());
      }
      const learners = attempts.mock.calls.slice(1).map(([, session]) => session.learner);
      expect(learners.filter((userId) => userId === 'learner-1')).toEqual([]);
      expect([...new Set(learners)]).toEqual(drainedAfter);
    } finally {
      vi.useRealTimers();
    }
  });
});
