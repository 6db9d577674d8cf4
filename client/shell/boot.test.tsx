import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { removeFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host';
import { useAuthStore } from '@/api/auth';
import { useDesktopChromeStore } from '@/desktop';
import { DEFAULT_THEME_SETTINGS, useThemeStore } from '@/stores';
import { APP_ROUTES } from './appRoutes';
import { preloadAppCode } from './preloadAppCode.testing';
import { SplashIntro } from './SplashIntro';
import { SPLASH_REDUCED_MOTION_DONE_MS, splashWordmarkColor } from './splashTiming';

// Loading every screen's code takes a while on a busy machine.
beforeAll(() => preloadAppCode(APP_ROUTES), 120_000);

const base64url = (value: object) => btoa(JSON.stringify(value)).replace(/=+$/, '').replace(/\+/g, '-').replace(/\//g, '_');
const ACCESS_TOKEN = `${base64url({ alg: 'none' })}.${base64url({ sub: 'learner-1', email: 'ana@example.com' })}.x`;

function answerPreferences(preferences: object | null) {
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL) => {
      const url = String(input instanceof Request ? input.url : input);
      if (preferences && url.endsWith('/v1/preferences')) return Response.json({ data: preferences });
      if (url.endsWith('/v1/preferences/profiles')) return Response.json({ data: [] });
      return new Response(JSON.stringify({ error: { code: 500 } }), { status: 500 });
    }),
  );
}

function boot(url: string) {
  const router = createMemoryRouter(APP_ROUTES, { initialEntries: [url] });
  render(<RouterProvider router={router} />);
  return router;
}

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  localStorage.clear();
  useThemeStore.setState({ ...DEFAULT_THEME_SETTINGS, isHydrated: false });
  useDesktopChromeStore.setState({ isHydrated: false, railAutoHide: false });
  useAuthStore.setState({ isLoading: true, isAuthenticated: false, user: null, accessToken: null });
  document.documentElement.style.background = '';
  document.body.style.background = '';
});

afterEach(() => {
  cleanup();
  removeFakeDesktopHost();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('boot', () => {
  it('in a browser plays the splash over the sign-in route when signed out', async () => {
    answerPreferences(null);
    const router = boot('/');
    expect(await screen.findByTestId('splash')).toBeTruthy();
    expect(await screen.findByTestId('login-screen')).toBeTruthy();
    expect(router.state.location.pathname).toBe('/login');
    expect(screen.getByTestId('app-frame').dataset.windowKind).toBe('browser');
    await act(() => vi.advanceTimersByTimeAsync(SPLASH_REDUCED_MOTION_DONE_MS + 50));
    expect(screen.queryByTestId('splash')).toBeNull();
    expect(document.body.style.background).toBe('');
  });

  it('sends a signed-in learner without onboarding to the onboarding', async () => {
    localStorage.setItem('quillo_access_token', ACCESS_TOKEN);
    answerPreferences({ onboardingCompletedAt: null });
    const router = boot('/');
    expect(await screen.findByTestId('onboarding-screen', )).toBeTruthy();
    expect(router.state.location.pathname).toBe('/onboarding');
  });

  it('opens the tabs for an onboarded learner, and still when the preferences fail', async () => {
    localStorage.setItem('quillo_access_token', ACCESS_TOKEN);
    answerPreferences({ onboardingCompletedAt: '2026-01-01T00:00:00Z' });
    boot('/(protected)/statistics');
    expect(await screen.findByTestId('statistics-screen')).toBeTruthy();
    expect(screen.getByTestId('protected-shell')).toBeTruthy();
    cleanup();

    answerPreferences(null);
    boot('/profile');
    await act(() => vi.advanceTimersByTimeAsync(1500));
    expect(await screen.findByTestId('profile-switch', )).toBeTruthy();
  });

  it('asks for the tab\'s data while the preferences are on their way, and shows only the wait meanwhile', async () => {
    localStorage.setItem('quillo_access_token', ACCESS_TOKEN);
    const asked: string[] = [];
    vi.stubGlobal(
      'fetch',
      vi.fn((input: RequestInfo | URL) => {
        asked.push(new URL(String(input instanceof Request ? input.url : input)).pathname);
        return new Promise<Response>(() => undefined);
      }),
    );
    boot('/statistics');
    await vi.waitFor(() => expect(asked).toContain('/v1/user-vocabularies/stats'));
    expect(asked).toContain('/v1/preferences');
    expect(screen.getByTestId('gate-waiting')).toBeTruthy();
    expect(screen.queryByTestId('protected-shell')).toBeNull();
  });

  it('keeps a visited tab mounted but hidden when another tab opens', async () => {
    localStorage.setItem('quillo_access_token', ACCESS_TOKEN);
    answerPreferences({ onboardingCompletedAt: '2026-01-01T00:00:00Z' });
    const router = boot('/statistics');
    await screen.findByTestId('statistics-screen');
    await act(() => router.navigate('/profile'));
    expect(await screen.findByTestId('profile-switch', )).toBeTruthy();
    expect(screen.getByTestId('statistics-screen', { suggest: false })).toBeTruthy();
  });

  it('draws nothing until the stored theme is read, then the route in it', async () => {
    localStorage.setItem('quillo.theme.palette', 'garnet');
    answerPreferences(null);
    const hydrate = useThemeStore.getState().hydrate;
    useThemeStore.setState({ hydrate: () => undefined });
    try {
      boot('/login');
      await act(() => vi.advanceTimersByTimeAsync(500));
      expect(screen.queryByTestId('app-frame')).toBeNull();
      expect(screen.queryByTestId('login-screen')).toBeNull();
      act(() => hydrate());
      expect(await screen.findByTestId('login-screen')).toBeTruthy();
    } finally {
      useThemeStore.setState({ hydrate });
    }
  });

});

describe('splash', () => {
  it.each([
    ['plays its fades and reports done after 1,050 ms', false, 1050],
    ['with reduced motion shows its final picture and reports done after 910 ms', true, 910],
  ])('%s', async (_name, reduced, doneAt) => {
    // The clock moves only when the test moves it.
    vi.useRealTimers();
    vi.useFakeTimers();
    vi.stubGlobal(
      'matchMedia',
      vi.fn((query: string) => ({
        matches: reduced && query === '(prefers-reduced-motion: reduce)',
        addEventListener: () => undefined,
        removeEventListener: () => undefined,
      })),
    );
    const onDone = vi.fn();
    render(<SplashIntro onDone={onDone} />);
    await act(() => vi.advanceTimersByTimeAsync(doneAt - 20));
    expect(onDone).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(40));
    expect(onDone).toHaveBeenCalledTimes(1);
  });

  it('ends at the first press and never reports twice', async () => {
    const onDone = vi.fn();
    render(<SplashIntro onDone={onDone} />);
    fireEvent.pointerDown(screen.getByTestId('splash'));
    await act(() => vi.advanceTimersByTimeAsync(2000));
    expect(onDone).toHaveBeenCalledTimes(1);
  });

  it('picks the mark colour that stands out against the page', () => {
    const variant = { ground: '#000', paper: '#F4EFE6', die: '#111111', discLip: '#000', accent: '#f00' };
    expect(splashWordmarkColor(variant, '#101010', 'dark')).toBe('#F4EFE6');
    expect(splashWordmarkColor(variant, '#FAFAFA', 'dark')).toBe('#111111');
    expect(splashWordmarkColor({ ...variant, die: '#777777' }, '#FAFAFA', 'light')).toBe('#1A1A1A');
  });
});
