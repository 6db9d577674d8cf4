// The window kind is decided once per page, so the capture panel boots in a file of its own.
import { cleanup, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeDesktopHost, removeFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host';
import { APP_ROUTES } from './appRoutes';

afterEach(() => {
  cleanup();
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
    for (const element of [document.documentElement, document.body, root]) expect(element.style.background).toBe('transparent');
    root.remove();
  });

});
