import { cleanup, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { APP_ROUTES } from './appRoutes';
import { preloadAppCode } from './preloadAppCode.testing';

beforeAll(() => preloadAppCode(APP_ROUTES));

vi.mock('@/i18n', async (importOriginal) => ({
  ...(await importOriginal<typeof import('@/i18n')>()),
  init: () => Promise.reject(new Error('tables unreadable')),
}));

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('boot without translations', () => {
  it('logs the failure and still renders the application', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<RouterProvider router={createMemoryRouter(APP_ROUTES, { initialEntries: ['/login'] })} />);
    expect(await screen.findByTestId('login-screen')).toBeTruthy();
    expect(screen.getByTestId('splash')).toBeTruthy();
    expect(logged).toHaveBeenCalledWith('[i18n] init failed - rendering with untranslated keys', expect.any(Error));
  });
});
