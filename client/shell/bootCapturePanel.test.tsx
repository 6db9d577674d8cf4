// The window kind is decided once per page, so the capture panel boots in a file of its own.
import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { installFakeDesktopHost, removeFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host';
import { APP_ROUTES } from './appRoutes';
import { preloadAppCode } from './preloadAppCode.testing';

const base64url = (value: object) => btoa(JSON.stringify(value)).replace(/=+$/, '').replace(/\+/g, '-').replace(/\//g, '_');
const ACCESS_TOKEN = `${base64url({ alg: 'none' })}.${base64url({ sub: 'learner-1', email: 'ana@example.com' })}.x`;

beforeAll(() => preloadAppCode(APP_ROUTES));

afterEach(() => {
  cleanup();
  localStorage.clear();
  removeFakeDesktopHost();
  vi.unstubAllGlobals();
});

describe('capture panel boot', () => {
  it('never shows the splash in the capture panel and leaves its page transparent', async () => {
    installFakeDesktopHost({ label: 'capture' });
    const root = document.createElement('div');
    root.id = 'root';
    document.body.append(root);
    vi.stubGlobal('fetch', vi.fn(async () => new Response(null, { status: 500 })));
    render(<RouterProvider router={createMemoryRouter(APP_ROUTES, { initialEntries: ['/capture'] })} />);
    expect(await screen.findByText(/No text was shared/)).toBeTruthy();
    expect(screen.queryByTestId('splash')).toBeNull();
    expect(screen.getByTestId('app-frame').dataset.windowKind).toBe('capture-panel');
    expect(screen.getByTestId('app-frame').style.background).toBe('transparent');
    // The page's own backgrounds are set by an effect after the frame's first render.
    await waitFor(() => {
      for (const element of [document.documentElement, document.body, root]) expect(element.style.background).toBe('transparent');
    });
    root.remove();
  });

  it('holds an empty transparent panel, not the signed-in shell, until a capture arrives', async () => {
    const host = installFakeDesktopHost({ label: 'capture' });
    localStorage.setItem('quillo_access_token', ACCESS_TOKEN);
    vi.stubGlobal('fetch', vi.fn(async () => Response.json({ data: { onboardingCompletedAt: '2026-01-01T00:00:00Z' } })));
    const router = createMemoryRouter(APP_ROUTES, { initialEntries: ['/'] });
    render(<RouterProvider router={router} />);
    const idle = await screen.findByTestId('capture-panel-idle');
    expect(idle.textContent).toBe('');
    await waitFor(() => expect(host.listenerCount('clipboard-capture')).toBe(1));
    expect(screen.queryByTestId('protected-shell')).toBeNull();
    expect(screen.queryByTestId('sign-in-card')).toBeNull();

    await act(async () => {
      host.emit('clipboard-capture', { text: 'A quiet harbour.', sourceUrl: null });
    });
    expect(await screen.findByTestId('capture-panel')).toBeTruthy();
    expect(router.state.location.pathname).toBe('/capture');
    expect(screen.queryByTestId('capture-panel-idle')).toBeNull();
  });

});
