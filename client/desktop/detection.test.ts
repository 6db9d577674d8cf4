import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeDesktopHost, removeFakeDesktopHost } from '../../tests/client-e2e/fixtures/fake-desktop-host';
import { detectWindowKind, isCapturePanelWindow, isDesktopShell, isLinuxShell } from './detection';
import { prettyShortcut } from './prettyShortcut';
import { applyCapturePanelPageChrome, dismissCapturePanel, startWindowDrag } from './windowHelpers';

afterEach(() => {
  removeFakeDesktopHost();
  vi.restoreAllMocks();
});

describe('detection', () => {
  it.each([
    { setup: 'no bridge', label: null, shell: false, capture: false, kind: 'browser' },
    { setup: 'main window', label: 'main', shell: true, capture: false, kind: 'desktop-main' },
    { setup: 'capture panel', label: 'capture', shell: true, capture: true, kind: 'capture-panel' },
  ])('$setup', ({ label, shell, capture, kind }) => {
    if (label) installFakeDesktopHost({ label });
    expect(isDesktopShell()).toBe(shell);
    expect(isCapturePanelWindow()).toBe(capture);
    expect(detectWindowKind()).toBe(kind);
  });

  it('treats a bridge whose window lookup throws as the main window', () => {
    window.__DESKTOP_HOST__ = {
      webviewWindow: {
        getCurrentWebviewWindow: () => {
          throw new Error('gone');
        },
      },
    };
    expect(isCapturePanelWindow()).toBe(false);
    expect(detectWindowKind()).toBe('desktop-main');
  });

  it.each([
    { agent: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', host: true, linux: true },
    { agent: 'Mozilla/5.0 (Linux; Android 14) Chrome/120', host: true, linux: false },
    { agent: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64)', host: true, linux: false },
    { agent: 'Mozilla/5.0 (X11; LINUX x86_64)', host: false, linux: false },
  ])('isLinuxShell for $agent (host $host)', ({ agent, host, linux }) => {
    vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue(agent);
    if (host) installFakeDesktopHost();
    expect(isLinuxShell()).toBe(linux);
  });
});

describe('prettyShortcut', () => {
  it.each([
    ['CmdOrCtrl+Shift+V', 'other', '\u2303\u21E7V'],
    ['cmdorctrl + shift + v', 'other', '\u2303\u21E7 V'],
    ['CmdOrCtrl+Shift+V', 'mac', '\u2318\u21E7V'],
    ['Ctrl+Alt+K', 'other', '\u2303\u2325K'],
    ['Ctrl + Alt + k', 'other', '\u2303\u2325 K'],
    ['command+option+control+super+space', 'other', '\u2318\u2325\u2303\u2318SPACE'],
    ['Super+Shift+V', 'other', '\u2318\u21E7V'],
    ['Cmd+F5', 'mac', '\u2318F5'],
    ['q', 'other', 'Q'],
    ['', 'other', ''],
  ] as const)('%j on %s → %j', (accelerator, platform, expected) => {
    expect(prettyShortcut(accelerator, platform)).toBe(expected);
  });

  it.each([
    { agent: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', platform: 'Linux x86_64', expected: '\u2303\u21E7V' },
    { agent: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15', platform: 'MacIntel', expected: '\u2318\u21E7V' },
  ])('names CmdOrCtrl as this platform has it ($platform)', ({ agent, platform, expected }) => {
    vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue(agent);
    vi.spyOn(navigator, 'platform', 'get').mockReturnValue(platform);
    expect(prettyShortcut('CmdOrCtrl+Shift+V')).toBe(expected);
  });
});

describe('window helpers', () => {
  it('do nothing and answer false without a bridge', () => {
    expect(() => startWindowDrag()).not.toThrow();
    expect(dismissCapturePanel()).toBe(false);
  });

  it('start a window drag with the window label', () => {
    const host = installFakeDesktopHost();
    startWindowDrag();
    expect(host.invokes).toEqual([{ command: 'plugin:window|start_dragging', args: { label: 'main' } }]);
  });

  it('dismiss only the capture panel and run the follow-up once hidden', async () => {
    installFakeDesktopHost({ label: 'main' });
    expect(dismissCapturePanel()).toBe(false);

    const panel = installFakeDesktopHost({ label: 'capture' });
    const afterHidden = vi.fn();
    expect(dismissCapturePanel(afterHidden)).toBe(true);
    await vi.waitFor(() => expect(afterHidden).toHaveBeenCalledTimes(1));
    expect(panel.invokesOf('plugin:window|hide')).toHaveLength(1);
  });

  it('skip the follow-up when hiding fails', async () => {
    installFakeDesktopHost({ label: 'capture', rejections: { 'plugin:window|hide': 'nope' } });
    const afterHidden = vi.fn();
    expect(dismissCapturePanel(afterHidden)).toBe(true);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(afterHidden).not.toHaveBeenCalled();
  });

  it('make the page transparent', () => {
    const root = document.createElement('div');
    root.id = 'root';
    document.body.append(root);
    applyCapturePanelPageChrome();
    for (const element of [document.documentElement, document.body, root]) {
      expect(element.style.background).toBe('transparent');
    }
    root.remove();
  });
});
