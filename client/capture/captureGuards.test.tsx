import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { installFakeDesktopHost, removeFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host';
import { useAuthStore } from '@/api/auth';
import { init } from '@/i18n';
import { CapturePanelCrashGuard } from './CapturePanelCrashGuard';
import { ShareScreen } from './ShareScreen';

vi.mock('./LookupView', () => ({
  LookupView: ({ sourceText, initialWord }: { sourceText: string; initialWord?: string }) => (
    <p data-testid="lookup-view">{`${sourceText}|${initialWord ?? ''}`}</p>
  ),
}));

beforeAll(() => init());

afterEach(() => {
  cleanup();
  removeFakeDesktopHost();
  vi.restoreAllMocks();
});

function Exploding(): never {
  throw new Error('broken analysis');
}

describe('CapturePanelCrashGuard', () => {
  it('hides the panel window when its content crashes, and shows a new text again', async () => {
    const host = installFakeDesktopHost({ label: 'capture' });
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { rerender } = render(
      <CapturePanelCrashGuard resetKey="first text">
        <Exploding />
      </CapturePanelCrashGuard>,
    );
    await waitFor(() => expect(host.invokesOf('plugin:window|hide')).toHaveLength(1));
    expect(logged).toHaveBeenCalledWith('[capture-panel] content crashed - hiding the panel window', expect.any(Error));

    rerender(
      <CapturePanelCrashGuard resetKey="second text">
        <p>panel content</p>
      </CapturePanelCrashGuard>,
    );
    expect(screen.getByText('panel content')).toBeTruthy();
    expect(host.invokesOf('plugin:window|hide')).toHaveLength(1);
  });
});

describe('ShareScreen', () => {
  function openShare(query: string) {
    const router = createMemoryRouter(
      [
        { path: '/share', element: <ShareScreen /> },
        { path: '/login', element: <p data-testid="login">login</p> },
      ],
      { initialEntries: [`/share?${query}`] },
    );
    render(<RouterProvider router={router} />);
    return router;
  }

  it('draws nothing while the session loads, then the lookup of the shared text', async () => {
    useAuthStore.setState({ isLoading: true, isAuthenticated: false, user: null });
    const router = openShare('text=%20Ein%20langer%20Tag%20&word=Tag');
    expect(screen.queryByTestId('lookup-view')).toBeNull();
    expect(screen.queryByTestId('login')).toBeNull();
    expect(router.state.location.pathname).toBe('/share');

    useAuthStore.setState({ isLoading: false, isAuthenticated: true, user: { id: 'learner-1', roles: [] } });
    expect((await screen.findByTestId('lookup-view')).textContent).toBe('Ein langer Tag|Tag');
  });

  it('sends a learner who is not signed in to the sign-in page', async () => {
    useAuthStore.setState({ isLoading: false, isAuthenticated: false, user: null });
    const router = openShare('text=Hallo');
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
  });
});
