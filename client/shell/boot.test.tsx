import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { removeFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host';
import { useAuthStore } from '@/api/auth';
import { useDesktopChromeStore } from '@/desktop';
import { DEFAULT_THEME_SETTINGS, useThemeStore } from '@/stores';
import { APP_ROUTES } from './appRoutes';
import { SplashIntro } from './SplashIntro';
import { SPLASH_DONE_MS, SPLASH_REDUCED_MOTION_DONE_MS, SPLASH_TOTAL_MS, splashWordmarkColor } from './splashTiming';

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
    expect((await screen.findByTestId('route-placeholder')).dataset.route).toBe('onboarding');
    expect(router.state.location.pathname).toBe('/onboarding');
  });

  it('opens the tabs for an onboarded learner, and still when the preferences fail', async () => {
    localStorage.setItem('quillo_access_token', ACCESS_TOKEN);
    answerPreferences({ onboardingCompletedAt: '2026-01-01T00:00:00Z' });
    boot('/(protected)/statistics');
    expect((await screen.findByTestId('route-placeholder')).dataset.route).toBe('(protected)/statistics');
    expect(screen.getByTestId('protected-shell')).toBeTruthy();
    cleanup();

    answerPreferences(null);
    boot('/profile');
    await act(() => vi.advanceTimersByTimeAsync(1500));
    expect((await screen.findByTestId('route-placeholder', {}, { timeout: 4000 })).dataset.route).toBe('(protected)/profile');
  });

  it('keeps a visited tab mounted but hidden when another tab opens', async () => {
    localStorage.setItem('quillo_access_token', ACCESS_TOKEN);
    answerPreferences({ onboardingCompletedAt: '2026-01-01T00:00:00Z' });
    const router = boot('/statistics');
    await screen.findByTestId('route-placeholder');
    await act(() => router.navigate('/profile'));
    const routes = screen.getAllByTestId('route-placeholder', { suggest: false }).map((el) => el.dataset.route);
    expect(routes).toEqual(['(protected)/statistics', '(protected)/profile']);
  });

  it('draws no route before the stored theme is read', async () => {
    localStorage.setItem('quillo.theme.palette', 'garnet');
    answerPreferences(null);
    const seen: string[] = [];
    const unsubscribe = useThemeStore.subscribe((state) => {
      if (state.isHydrated) seen.push(state.palette);
    });
    boot('/login');
    await screen.findByTestId('login-screen');
    unsubscribe();
    expect(seen[0]).toBe('garnet');
  });
});

describe('splash', () => {
  it('has the documented timing', () => {
    expect([SPLASH_TOTAL_MS, SPLASH_DONE_MS, SPLASH_REDUCED_MOTION_DONE_MS]).toEqual([930, 1050, 910]);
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
