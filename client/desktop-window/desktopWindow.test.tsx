import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeDesktopHost, removeFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host';
import * as signOut from '@/api/auth/logout';
import { ThemeProvider } from '@/design';
import { changeLanguage, init } from '@/i18n';
import { DesktopContextMenu } from './DesktopContextMenu';
import { DesktopWindowChrome } from './DesktopWindowChrome';
import { clampMenuPosition } from './menuPosition';
import { useDesktopTrayMenu } from './useDesktopTrayMenu';
import { runMainWindowEscape } from './windowEscape';

function renderInRouter(element: ReactNode) {
  const router = createMemoryRouter([
    { path: '/', element: <ThemeProvider mode="light" palette="default">{element}</ThemeProvider> },
    { path: '/login', element: <p>login</p> },
  ]);
  render(<RouterProvider router={router} />);
  return router;
}

const pressEscape = () => fireEvent.keyDown(document.body, { key: 'Escape' });
const flush = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

beforeAll(async () => {
  await init();
});

beforeEach(() => {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: 1280 });
  Object.defineProperty(window, 'innerHeight', { configurable: true, value: 832 });
});

afterEach(() => {
  cleanup();
  removeFakeDesktopHost();
  vi.restoreAllMocks();
});

describe('clampMenuPosition', () => {
  it.each([
    ['inside the page', [100, 200], { x: 100, y: 200 }],
    ['10 px from the bottom-right corner', [1270, 822], { x: 1280 - 168 - 8, y: 832 - 38 - 8 }],
    ['in a page smaller than the menu', [50, 10], { x: 8, y: 8 }, [100, 40]],
  ])('%s', (_name, [x, y], expected, page = [1280, 832]) => {
    expect(clampMenuPosition(x ?? 0, y ?? 0, page[0] ?? 0, page[1] ?? 0)).toEqual(expected);
  });
});

describe('runMainWindowEscape', () => {
  it.each([
    ['a visible panel is only hidden', true, false, []],
    ['no panel: the window is minimised', false, false, ['minimize']],
    ['no panel, full screen: full screen is left', false, true, ['leave']],
  ])('%s', async (_name, panelHidden, fullScreen, expected) => {
    const done: string[] = [];
    await runMainWindowEscape({
      hideCapturePanel: async () => panelHidden,
      isFullScreen: () => fullScreen,
      leaveFullScreen: () => done.push('leave'),
      minimize: () => done.push('minimize'),
    });
    expect(done).toEqual(expected);
  });
});

describe('DesktopWindowChrome', () => {
  it('first hides the capture panel, then minimises the window', async () => {
    const host = installFakeDesktopHost({ answers: { hide_capture_panel: true } });
    renderInRouter(<DesktopWindowChrome />);
    pressEscape();
    await flush();
    expect(host.invokesOf('hide_capture_panel')).toHaveLength(1);
    expect(host.invokesOf('plugin:window|minimize')).toHaveLength(0);

    host.answer('hide_capture_panel', false);
    pressEscape();
    await waitFor(() => expect(host.invokesOf('plugin:window|minimize')).toHaveLength(1));
  });

  it('leaves its own full screen on Escape and paints the page black only while in it', async () => {
    const host = installFakeDesktopHost({ answers: { hide_capture_panel: false } });
    renderInRouter(<DesktopWindowChrome />);
    fireEvent.click(screen.getByRole('button', { name: 'Full screen' }));
    expect(host.invokesOf('plugin:window|set_fullscreen').at(-1)?.args.value).toBe(true);
    expect(document.body.style.background).toBe('rgb(0, 0, 0)');
    pressEscape();
    await waitFor(() => expect(host.invokesOf('plugin:window|set_fullscreen').at(-1)?.args.value).toBe(false));
    expect(document.body.style.background).toBe('transparent');
    expect(host.invokesOf('plugin:window|minimize')).toHaveLength(0);
  });

  it('ignores an Escape that another handler already took', async () => {
    const host = installFakeDesktopHost({ answers: { hide_capture_panel: false } });
    renderInRouter(<DesktopWindowChrome />);
    const sheet = (event: KeyboardEvent) => event.preventDefault();
    document.addEventListener('keydown', sheet);
    pressEscape();
    document.removeEventListener('keydown', sheet);
    await flush();
    expect(host.invokesOf('hide_capture_panel')).toHaveLength(0);
    expect(host.invokesOf('plugin:window|minimize')).toHaveLength(0);
  });

  it.each([
    ['the capture panel', () => installFakeDesktopHost({ label: 'capture' })],
    ['a browser', () => null],
  ])('draws and listens to nothing in %s', async (_name, install) => {
    const host = install();
    renderInRouter(<DesktopWindowChrome />);
    expect(screen.queryByTestId('window-buttons')).toBeNull();
    expect(screen.queryByTestId('window-drag-strip')).toBeNull();
    pressEscape();
    await flush();
    expect(host?.invokes ?? []).toEqual([]);
  });

  it('its buttons minimise, close and drag the window', () => {
    const host = installFakeDesktopHost();
    renderInRouter(<DesktopWindowChrome />);
    fireEvent.click(screen.getByRole('button', { name: 'Minimize' }));
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    fireEvent.mouseDown(screen.getByTestId('window-drag-strip'), { button: 0 });
    fireEvent.mouseDown(screen.getByTestId('window-drag-strip'), { button: 2 });
    expect(host.invokes.map((i) => i.command)).toEqual([
      'plugin:window|minimize',
      'plugin:window|close',
      'plugin:window|start_dragging',
    ]);
  });

  it('shows its buttons while one of them has the keyboard focus, as under the pointer', () => {
    installFakeDesktopHost();
    renderInRouter(<DesktopWindowChrome />);
    const buttons = screen.getByTestId('window-buttons');
    expect(buttons.style.opacity).toBe('0');
    act(() => screen.getByRole('button', { name: 'Minimize' }).focus());
    expect(buttons.style.opacity).toBe('1');
    act(() => screen.getByRole('button', { name: 'Close' }).focus());
    expect(buttons.style.opacity).toBe('1');
    act(() => screen.getByRole('button', { name: 'Close' }).blur());
    expect(buttons.style.opacity).toBe('0');
  });

  it('names its buttons in the interface language', async () => {
    installFakeDesktopHost();
    await act(() => changeLanguage('de'));
    try {
      renderInRouter(<DesktopWindowChrome />);
      for (const name of ['Minimieren', 'Vollbild', 'Schließen']) expect(screen.getByRole('button', { name })).toBeTruthy();
    } finally {
      await act(() => changeLanguage('en'));
    }
  });
});

describe('DesktopContextMenu', () => {
  const rightClick = (x: number, y: number) => fireEvent.contextMenu(document.body, { clientX: x, clientY: y });

  it('replaces the page menu, and an Escape only closes it', async () => {
    const host = installFakeDesktopHost({ answers: { hide_capture_panel: false } });
    renderInRouter(
      <>
        <DesktopWindowChrome />
        <DesktopContextMenu />
      </>,
    );
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: 1270, clientY: 822 });
    act(() => void document.body.dispatchEvent(event));
    expect(event.defaultPrevented).toBe(true);
    const menu = await screen.findByTestId('context-menu');
    expect(menu.style.left).toBe(`${1280 - 168 - 8}px`);
    expect(menu.style.top).toBe(`${832 - 38 - 8}px`);
    expect(screen.getByRole('menuitem', { name: 'Reload' })).toBeTruthy();

    pressEscape();
    await flush();
    expect(screen.queryByTestId('context-menu')).toBeNull();
    expect(host.invokesOf('hide_capture_panel')).toHaveLength(0);
    expect(host.invokesOf('plugin:window|minimize')).toHaveLength(0);
  });

  it.each([
    ['a press outside', () => fireEvent.pointerDown(screen.getByTestId('context-menu-backdrop'))],
    ['the window losing focus', () => fireEvent.blur(window)],
    ['a resize', () => fireEvent(window, new Event('resize'))],
  ])('closes on %s', async (_name, close) => {
    installFakeDesktopHost({ label: 'capture' });
    renderInRouter(<DesktopContextMenu />);
    rightClick(20, 20);
    expect(await screen.findByTestId('context-menu')).toBeTruthy();
    act(close);
    expect(screen.queryByTestId('context-menu')).toBeNull();
  });

  it('leaves the browser its own menu', () => {
    renderInRouter(<DesktopContextMenu />);
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.body.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(false);
    expect(screen.queryByTestId('context-menu')).toBeNull();
  });
});

function TrayMenu({ show }: { show: boolean }) {
  useDesktopTrayMenu(show);
  return null;
}

describe('useDesktopTrayMenu', () => {
  afterEach(async () => {
    await changeLanguage('en');
  });

  it('sends the tray texts, again for the onboarding item and for a new language', async () => {
    const host = installFakeDesktopHost();
    renderInRouter(<TrayMenu show />);
    await waitFor(() => expect(host.invokesOf('set_tray_menu')).toHaveLength(1));
    expect(host.invokesOf('set_tray_menu')[0]?.args).toEqual({
      labels: {
        open: 'Open Quillo',
        capture: 'Look Up Clipboard',
        quit: 'Quit Quillo',
        empty: 'Nothing copied yet',
        quitOnboarding: 'Quit Onboarding',
        showQuitOnboarding: true,
      },
    });
    cleanup();
    renderInRouter(<TrayMenu show={false} />);
    await waitFor(() => expect(host.invokesOf('set_tray_menu').at(-1)?.args).toMatchObject({ labels: { showQuitOnboarding: false } }));
    const before = host.invokesOf('set_tray_menu').length;
    await act(() => changeLanguage('de'));
    await waitFor(() => expect(host.invokesOf('set_tray_menu')).toHaveLength(before + 1));
    expect(host.invokesOf('set_tray_menu').at(-1)?.args).toMatchObject({ labels: { open: expect.not.stringMatching(/^Open Quillo$/) } });
  });

  it('signs out on "quit-onboarding" and goes to the sign-in page even when the sign-out fails', async () => {
    const host = installFakeDesktopHost();
    const logout = vi.spyOn(signOut, 'logout').mockRejectedValue(new Error('offline'));
    const router = renderInRouter(<TrayMenu show />);
    await waitFor(() => expect(host.listenerCount('quit-onboarding')).toBe(1));
    act(() => void host.emit('quit-onboarding', null));
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
    expect(logout).toHaveBeenCalledTimes(1);
  });

  it('sends nothing and listens to nothing in the capture panel', async () => {
    const host = installFakeDesktopHost({ label: 'capture' });
    renderInRouter(<TrayMenu show />);
    await flush();
    expect(host.invokes).toEqual([]);
  });
});
