import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { DesktopHost, HostEventHandler } from '../desktop';
import { clearCapture, resolveCaptureScreenInput } from './captureStore';
import { CLIPBOARD_CAPTURE_EVENT, routeDesktopCaptures } from './useDesktopClipboardCapture';

function installHost(label: string, pending: unknown = null) {
  const handlers = new Map<string, HostEventHandler>();
  const unlisten = vi.fn();
  // As the host does, a pending capture is answered once.
  let stored = pending;
  const invoke = vi.fn(async (command: string) => {
    if (command !== 'take_pending_capture') return null;
    const answer = stored;
    stored = null;
    return answer;
  });
  const host: DesktopHost = {
    core: { invoke },
    event: {
      listen: async (name, handler) => {
        handlers.set(name, handler);
        return unlisten;
      },
    },
    webviewWindow: { getCurrentWebviewWindow: () => ({ label }) },
  };
  window.__DESKTOP_HOST__ = host;
  const emit = (payload: unknown) => handlers.get(CLIPBOARD_CAPTURE_EVENT)?.({ event: CLIPBOARD_CAPTURE_EVENT, id: 1, payload });
  return { invoke, emit, unlisten, handlers };
}

const shownBy = (route: string) =>
  resolveCaptureScreenInput(Object.fromEntries(new URLSearchParams(route.split('?')[1])));

beforeEach(() => clearCapture());
afterEach(() => {
  delete window.__DESKTOP_HOST__;
});

describe('routeDesktopCaptures', () => {
  it('does nothing in a browser', () => {
    const navigate = vi.fn();
    routeDesktopCaptures(navigate)();
    expect(navigate).not.toHaveBeenCalled();
  });

  it('shows the capture the host stored before the page was ready', async () => {
    installHost('capture', { text: 'Stored early', sourceUrl: null });
    const navigate = vi.fn();
    const stop = routeDesktopCaptures(navigate);
    await vi.waitFor(() => expect(navigate).toHaveBeenCalledTimes(1));
    expect(shownBy(navigate.mock.calls[0]![0] as string)).toEqual({ text: 'Stored early', sourceUrl: null, shortened: false, unreadable: false });
    stop();
  });

  it('takes a capture again once listening: one made before the host knew of the listener was sent to nobody', async () => {
    const { invoke, handlers } = installHost('capture');
    let confirm: () => void = () => undefined;
    window.__DESKTOP_HOST__!.event!.listen = (name, handler) => {
      handlers.set(name, handler);
      return new Promise((resolve) => {
        confirm = () => resolve(() => undefined);
      });
    };
    const navigate = vi.fn();
    routeDesktopCaptures(navigate);
    await vi.waitFor(() => expect(invoke).toHaveBeenCalledTimes(1));
    // The press comes now: the host stores the capture and finds no listener to send it to.
    invoke.mockImplementation(async (command: string) =>
      command === 'take_pending_capture' ? { text: 'Between the two', sourceUrl: null, serial: 1 } : null,
    );
    expect(navigate).not.toHaveBeenCalled();
    confirm();
    await vi.waitFor(() => expect(navigate).toHaveBeenCalledTimes(1));
    expect(shownBy(navigate.mock.calls[0]![0] as string).text).toBe('Between the two');
  });

  it('routes each capture event in the panel, ignoring blanks and dropping non-web sources', async () => {
    const { emit, unlisten, handlers } = installHost('capture');
    const navigate = vi.fn();
    const stop = routeDesktopCaptures(navigate);
    await vi.waitFor(() => expect(handlers.has(CLIPBOARD_CAPTURE_EVENT)).toBe(true));
    emit({ text: '   ', sourceUrl: null });
    expect(navigate).not.toHaveBeenCalled();
    const lastShown = () => shownBy(navigate.mock.lastCall![0] as string);
    emit({ text: ' A long text ', sourceUrl: 'https://example.com/a' });
    expect(lastShown()).toEqual({ text: 'A long text', sourceUrl: 'https://example.com/a', shortened: false, unreadable: false });
    expect(navigate.mock.lastCall![0]).not.toContain('long');
    emit({ text: 'Other', sourceUrl: 'file:///tmp/x' });
    expect(lastShown()).toEqual({ text: 'Other', sourceUrl: null, shortened: false, unreadable: false });
    expect(navigate).toHaveBeenCalledTimes(2);
    stop();
    await vi.waitFor(() => expect(unlisten).toHaveBeenCalled());
  });

  it('keeps the route of the text already shown', async () => {
    const { emit, handlers } = installHost('capture');
    const navigate = vi.fn();
    routeDesktopCaptures(navigate);
    await vi.waitFor(() => expect(handlers.has(CLIPBOARD_CAPTURE_EVENT)).toBe(true));
    emit({ text: 'Same', sourceUrl: null });
    emit({ text: 'Same', sourceUrl: null });
    expect(navigate.mock.calls[0]).toEqual(navigate.mock.calls[1]);
  });

  it('listens to nothing and takes nothing in the main window', async () => {
    const { invoke, handlers } = installHost('main', { text: 'x', sourceUrl: null });
    const navigate = vi.fn();
    routeDesktopCaptures(navigate);
    await Promise.resolve();
    expect(handlers.size).toBe(0);
    expect(invoke).not.toHaveBeenCalled();
    expect(navigate).not.toHaveBeenCalled();
  });
});
