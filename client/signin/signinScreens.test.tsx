import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useSyncExternalStore } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { BrowserOpenError, useAuthStore, type AuthSessionApi } from '@/api/auth';
import { createTheme, ThemeProvider } from '@/design';
import { init } from '@/i18n';
import { PENDING_PAIRING_KEY } from '@/services';
import { CallbackScreen } from './CallbackScreen';
import { HangmanWordmark } from './HangmanWordmark';
import { PublicLayout } from './PublicLayout';
import { RollingWord } from './RollingWord';
import { LoginScreen, RegisterScreen } from './SignInScreens';

const session: AuthSessionApi = {
  isReady: true,
  launched: null,
  error: null,
  login: vi.fn(async () => undefined),
  register: vi.fn(async () => undefined),
  loginWithProvider: vi.fn(async () => undefined),
};

// The screens redraw when the session changes, as they do with the real one.
const sessionChanged = new EventTarget();
let sessionVersion = 0;
function changeSession(change: Partial<AuthSessionApi>) {
  Object.assign(session, change);
  sessionVersion += 1;
  sessionChanged.dispatchEvent(new Event('change'));
}
function subscribeSession(listener: () => void) {
  sessionChanged.addEventListener('change', listener);
  return () => sessionChanged.removeEventListener('change', listener);
}

vi.mock('@/api/auth', async (importOriginal) => ({
  ...(await importOriginal<typeof import('@/api/auth')>()),
  useAuthSession: () => {
    useSyncExternalStore(subscribeSession, () => sessionVersion);
    return { ...session };
  },
}));

function setWindowSize(width: number, height: number) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
  Object.defineProperty(window, 'innerHeight', { configurable: true, value: height });
}

function renderRoutes(initial: string) {
  const router = createMemoryRouter(
    [
      {
        path: '/',
        element: <ThemeProvider mode="light" palette="default"><PublicLayout /></ThemeProvider>,
        children: [
          { path: 'login', element: <LoginScreen /> },
          { path: 'register', element: <RegisterScreen /> },
        ],
      },
      { path: '/home', element: <p>home</p> },
      { path: '/pair/:code', element: <p>pairing</p> },
      { path: '/callback', element: <CallbackScreen /> },
    ],
    { initialEntries: [initial] },
  );
  render(<RouterProvider router={router} />);
  return router;
}

const mainButton = () => screen.getByTestId('sign-in-main') as HTMLButtonElement;

beforeAll(async () => {
  await init();
});

beforeEach(() => {
  localStorage.clear();
  setWindowSize(390, 844);
  Object.assign(session, { isReady: true, launched: null, error: null });
  vi.mocked(session.login).mockReset().mockResolvedValue(undefined);
  vi.mocked(session.register).mockReset().mockResolvedValue(undefined);
  vi.mocked(session.loginWithProvider).mockReset().mockResolvedValue(undefined);
  useAuthStore.setState({ isLoading: false, isAuthenticated: false, user: null });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('sign-in page', () => {
  it('keeps every sign-in button disabled, the main one sunken, while the session is not ready', () => {
    session.isReady = false;
    renderRoutes('/login');
    expect(mainButton().disabled).toBe(true);
    const providers = ['Continue with Google', 'Continue with Apple', 'Continue with X'].map(
      (name) => screen.getByRole('button', { name }) as HTMLButtonElement,
    );
    expect(providers.every((b) => b.disabled)).toBe(true);
    expect(mainButton().dataset.tone).toBe('sunken');
  });

  it('starts the sign-in, and a provider press sends its alias', async () => {
    renderRoutes('/login');
    expect(mainButton().dataset.tone).toBe('danger');
    fireEvent.click(mainButton());
    await waitFor(() => expect(session.login).toHaveBeenCalledTimes(1));
    // The page stays busy, its buttons disabled, until the first call has settled.
    await waitFor(() => expect(mainButton().disabled).toBe(false));
    fireEvent.click(screen.getByRole('button', { name: 'Continue with X' }));
    await waitFor(() => expect(session.loginWithProvider).toHaveBeenCalledWith('twitter'));
  });

  it('is busy until the sign-in call settles, then shows its failure and can be pressed again', async () => {
    let fail: (error: unknown) => void = () => undefined;
    vi.mocked(session.login).mockImplementation(() => new Promise((_resolve, reject) => (fail = reject)));
    renderRoutes('/login');
    fireEvent.click(mainButton());
    await waitFor(() => expect(mainButton().disabled).toBe(true));
    expect(mainButton().getAttribute('aria-busy')).toBe('true');
    await act(async () => fail(new Error('access_denied')));
    expect(screen.getByRole('alert').textContent).toBe("Couldn't sign you in. Please try again.");
    expect(mainButton().disabled).toBe(false);
  });

  it('shows a failure that the session reports (a failed code exchange)', async () => {
    session.error = new TypeError('Failed to fetch');
    renderRoutes('/register');
    expect((await screen.findByRole('alert')).textContent).toMatch(/can't reach Quillo/i);
    expect(mainButton().dataset.tone).toBe('warning');
  });

  it('a preparation that failed and came back clears its failure and frees the buttons', async () => {
    changeSession({ isReady: false, error: new TypeError('Failed to fetch') });
    renderRoutes('/login');
    expect((await screen.findByRole('alert')).textContent).toMatch(/can't reach Quillo/i);
    expect(mainButton().disabled).toBe(true);
    act(() => changeSession({ isReady: true, error: null }));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(mainButton().disabled).toBe(false);
  });

  it('when no web browser could be opened, says so and offers the address to copy', async () => {
    const address = 'https://id.example/realms/quillo/protocol/openid-connect/auth?client_id=quillo&state=s1';
    const writeText = vi.fn(() => Promise.resolve());
    vi.stubGlobal('navigator', { ...navigator, clipboard: { writeText } });
    try {
      session.error = new BrowserOpenError(address, 'no web browser could be opened');
      renderRoutes('/login');
      const alert = await screen.findByRole('alert');
      expect(alert.textContent).toContain('No web browser could be opened. Copy this address into a web browser to continue.');
      const field = screen.getByRole('textbox', { name: 'Sign-in address' }) as HTMLInputElement;
      expect(field.value).toBe(address);
      expect(field.readOnly).toBe(true);
      fireEvent.click(screen.getByRole('button', { name: 'Copy address' }));
      await screen.findByRole('button', { name: 'Copied' });
      expect(writeText).toHaveBeenCalledWith(address);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('once the address went to the browser, says so and keeps it at hand to copy until a failure replaces it', async () => {
    const address = 'https://id.example/realms/quillo/protocol/openid-connect/auth?client_id=quillo&state=s2';
    const writeText = vi.fn(() => Promise.resolve());
    vi.stubGlobal('navigator', { ...navigator, clipboard: { writeText } });
    try {
      renderRoutes('/login');
      expect(screen.queryByTestId('sign-in-browser-asked')).toBeNull();
      act(() => changeSession({ launched: address }));
      const status = await screen.findByRole('status');
      expect(status.textContent).toContain('Your web browser was asked to open this page: continue there.');
      expect((screen.getByRole('textbox', { name: 'Sign-in address' }) as HTMLInputElement).value).toBe(address);
      fireEvent.click(screen.getByRole('button', { name: 'Copy address' }));
      await screen.findByRole('button', { name: 'Copied' });
      expect(writeText).toHaveBeenCalledWith(address);
      act(() => changeSession({ launched: null, error: new BrowserOpenError(address, 'none') }));
      expect((await screen.findByRole('alert')).textContent).toContain('No web browser could be opened.');
      expect(screen.queryByTestId('sign-in-browser-asked')).toBeNull();
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('a press after a failed browser start clears the address until the next failure', async () => {
    vi.mocked(session.login).mockRejectedValueOnce(new BrowserOpenError('https://id.example/auth?n=1', 'none'));
    renderRoutes('/login');
    fireEvent.click(mainButton());
    expect(((await screen.findByTestId('sign-in-address')) as HTMLInputElement).value).toBe('https://id.example/auth?n=1');
    let finish: () => void = () => undefined;
    vi.mocked(session.login).mockImplementationOnce(() => new Promise((resolve) => (finish = () => resolve())));
    fireEvent.click(mainButton());
    await waitFor(() => expect(screen.queryByTestId('sign-in-address')).toBeNull());
    await act(async () => finish());
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('links to the registration page and back', async () => {
    const router = renderRoutes('/login');
    fireEvent.click(screen.getByTestId('sign-in-switch'));
    await waitFor(() => expect(router.state.location.pathname).toBe('/register'));
    expect(screen.getByTestId('sign-in-card').dataset.form).toBe('register');
    fireEvent.click(screen.getByRole('button', { name: 'SIGN IN' }));
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
  });
});

describe('layouts', () => {
  it('in a wide window the registration page puts square provider buttons in the hero and the card alone beside it', () => {
    setWindowSize(1280, 832);
    renderRoutes('/register');
    const hero = screen.getByTestId('brand-hero');
    expect(hero.dataset.compact).toBe('false');
    const providers = screen.getByTestId('social-providers');
    expect(providers.dataset.variant).toBe('row');
    expect(hero.contains(providers)).toBe(true);
    expect(screen.getAllByRole('button', { name: /^(Google|Apple|X)$/ })).toHaveLength(3);
    expect(screen.getAllByTestId('specimen').map((card) => card.textContent)).toEqual([
      'serendipityNOUN · C1',
      'piece of cakeIDIOM · B2',
      'meticulousADJECTIVE · C1',
    ]);
  });

  it('in a wide window the sign-in page keeps the provider ladder under the card', () => {
    setWindowSize(1280, 832);
    renderRoutes('/login');
    const providers = screen.getByTestId('social-providers');
    expect(providers.dataset.variant).toBe('ladder');
    expect(screen.getByTestId('brand-hero').contains(providers)).toBe(false);
  });

  it('in a narrow window stacks the compact hero above the card', () => {
    renderRoutes('/login');
    expect(screen.getByTestId('brand-hero').dataset.compact).toBe('true');
    expect(screen.queryByTestId('specimen')).toBeNull();
  });
});

describe('PublicLayout', () => {
  it.each([
    ['stored 100 s before', 100_000, '/pair/AB%2FC%3F1'],
    ['stored 120 s before', 120_000, '/'],
  ])('a pending pairing code %s leads to %s', async (_name, age, expected) => {
    localStorage.setItem(PENDING_PAIRING_KEY, JSON.stringify({ code: 'AB/C?1', at: Date.now() - age }));
    const router = renderRoutes('/login');
    expect(screen.getByTestId('login-screen')).toBeTruthy();
    act(() => useAuthStore.setState({ isAuthenticated: true, user: { id: 'learner-1', roles: [] } }));
    await waitFor(() => expect(router.state.location.pathname).toBe(expected === '/' ? '/' : '/pair/AB%2FC%3F1'));
    expect(localStorage.getItem(PENDING_PAIRING_KEY)).toBeNull();
  });

  it('renders nothing while the session loads', () => {
    useAuthStore.setState({ isLoading: true });
    renderRoutes('/login');
    expect(screen.queryByTestId('login-screen')).toBeNull();
  });
});

describe('CallbackScreen', () => {
  it('leaves for the start when there is no page to go back to', async () => {
    const router = renderRoutes('/callback');
    await waitFor(() => expect(router.state.location.pathname).toBe('/'));
  });
});

/** A colour as the DOM reports it back from an inline style. */
function cssColor(color: string): string {
  const probe = document.createElement('span');
  probe.style.color = color;
  return probe.style.color;
}

describe('reduced motion', () => {
  it('shows the finished hangman in the warning colour and changes rolling words without sliding', async () => {
    vi.useFakeTimers();
    render(
      <ThemeProvider mode="light" palette="default">
        <HangmanWordmark />
        <RollingWord words={['See', 'Save', 'Stick']} intervalMs={1000} />
      </ThemeProvider>,
    );
    const hangman = screen.getByTestId('hangman');
    expect(hangman.dataset.revealed).toBe('6');
    expect(hangman.dataset.parts).toBe('3');
    expect(hangman.dataset.complete).toBe('true');
    const warning = createTheme('default', 'light').colors.warning;
    const letters = [...hangman.querySelectorAll<HTMLElement>('[role="img"] > span')];
    expect(letters).toHaveLength(6);
    for (const letter of letters) expect(letter.style.color).toBe(cssColor(warning));
    expect(screen.getByTestId('rolling-word').textContent).toBe('See');
    act(() => vi.advanceTimersByTime(1000));
    expect(screen.getByTestId('rolling-word').textContent).toBe('Save');
    act(() => vi.advanceTimersByTime(5000));
    expect(screen.getByTestId('hangman').dataset.revealed).toBe('6');
  });
});
