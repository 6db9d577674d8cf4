import { afterEach, describe, expect, it } from 'vitest';
import {
  installFakeDesktopHost,
  removeFakeDesktopHost,
  type FakeDesktopHostOptions,
} from '../../tests/client-e2e/fixtures/fake-desktop-host';
import {
  focusMainWindow,
  getCaptureShortcut,
  hideCapturePanelWindow,
  isAutostartEnabled,
  latinLetterAtKey,
  reportCapturePanelPainted,
  resizeCapturePanel,
  resumeCaptureShortcut,
  saveExportFile,
  setAutostartEnabled,
  setCaptureShortcut,
  setDesktopAppIcon,
  setPanelVibrancy,
  setTrayMenu,
  supportsGlobalShortcut,
  suspendCaptureShortcut,
  takePendingCapture,
} from './commands';

const TRAY = { open: 'o', capture: 'c', quit: 'q', empty: 'e', quitOnboarding: 'qo', showQuitOnboarding: false };

interface WrapperCase {
  name: string;
  command: string;
  call: () => Promise<unknown>;
  neutral: unknown;
}

const wrappers: WrapperCase[] = [
  { name: 'getCaptureShortcut', command: 'get_capture_shortcut', call: getCaptureShortcut, neutral: null },
  { name: 'setCaptureShortcut', command: 'set_capture_shortcut', call: () => setCaptureShortcut('Ctrl+K'), neutral: false },
  { name: 'suspendCaptureShortcut', command: 'suspend_capture_shortcut', call: suspendCaptureShortcut, neutral: undefined },
  { name: 'resumeCaptureShortcut', command: 'resume_capture_shortcut', call: resumeCaptureShortcut, neutral: undefined },
  { name: 'supportsGlobalShortcut', command: 'supports_global_shortcut', call: supportsGlobalShortcut, neutral: true },
  { name: 'latinLetterAtKey', command: 'latin_letter_at_key', call: () => latinLetterAtKey('KeyY'), neutral: { kind: 'unknown' } },
  { name: 'isAutostartEnabled', command: 'is_autostart_enabled', call: isAutostartEnabled, neutral: false },
  { name: 'setAutostartEnabled', command: 'set_autostart_enabled', call: () => setAutostartEnabled(true), neutral: false },
  { name: 'hideCapturePanelWindow', command: 'hide_capture_panel', call: hideCapturePanelWindow, neutral: false },
  { name: 'focusMainWindow', command: 'focus_main_window', call: focusMainWindow, neutral: undefined },
  { name: 'setDesktopAppIcon', command: 'set_app_icon', call: () => setDesktopAppIcon('ink'), neutral: false },
  { name: 'setTrayMenu', command: 'set_tray_menu', call: () => setTrayMenu(TRAY), neutral: false },
  { name: 'takePendingCapture', command: 'take_pending_capture', call: takePendingCapture, neutral: null },
];

const settings: Array<{ setting: string; options: FakeDesktopHostOptions | null }> = [
  { setting: 'no bridge', options: null },
  { setting: 'bridge without invoke', options: { label: 'capture', withoutInvoke: true } },
  { setting: 'host rejects', options: { label: 'capture', rejections: Object.fromEntries(wrappers.map((w) => [w.command, 'boom'])) } },
];

afterEach(removeFakeDesktopHost);

describe('host command wrappers give their neutral value', () => {
  for (const { setting, options } of settings) {
    it.each(wrappers)(`$name with ${setting}`, async ({ call, neutral }) => {
      if (options) installFakeDesktopHost(options);
      await expect(call()).resolves.toEqual(neutral);
    });
  }

  it.each(wrappers)('$name survives a host that throws synchronously', async ({ call, neutral }) => {
    window.__DESKTOP_HOST__ = {
      core: {
        invoke: () => {
          throw new Error('sync');
        },
      },
      webviewWindow: { getCurrentWebviewWindow: () => ({ label: 'capture' }) },
    };
    await expect(call()).resolves.toEqual(neutral);
  });
});

describe('odd answers', () => {
  const oddAnswers: unknown[] = [undefined, null, 0, 1, '', 'true', 'false', [], {}, { text: 42 }];

  it.each(oddAnswers)('answer %j maps to the neutral reading', async (odd) => {
    installFakeDesktopHost({
      label: 'capture',
      answers: Object.fromEntries(wrappers.map((w) => [w.command, odd])),
    });
    expect(await getCaptureShortcut()).toBe(typeof odd === 'string' && odd !== '' ? odd : null);
    expect(await supportsGlobalShortcut()).toBe(true);
    // The host's null says no group has a Latin letter there; anything else odd tells nothing.
    expect(await latinLetterAtKey('KeyY')).toEqual(odd === null ? { kind: 'none' } : { kind: 'unknown' });
    expect(await isAutostartEnabled()).toBe(false);
    expect(await hideCapturePanelWindow()).toBe(false);
    expect(await takePendingCapture()).toBeNull();
    expect(await saveExportFile('a.csv', 'x')).toBe(false);
    // Commands whose answer carries nothing still count as done.
    expect(await setCaptureShortcut('Ctrl+K')).toBe(true);
    expect(await setAutostartEnabled(false)).toBe(true);
    expect(await setDesktopAppIcon('ink')).toBe(true);
  });

  it('reads the exact answers the host gives', async () => {
    installFakeDesktopHost({
      label: 'capture',
      answers: {
        get_capture_shortcut: 'Ctrl+Shift+K',
        supports_global_shortcut: false,
        is_autostart_enabled: true,
        hide_capture_panel: true,
        save_export_file: true,
        take_pending_capture: { text: '  hello  ' },
        latin_letter_at_key: 'Z',
      },
    });
    expect(await latinLetterAtKey('KeyY')).toEqual({ kind: 'letter', letter: 'Z' });
    expect(await getCaptureShortcut()).toBe('Ctrl+Shift+K');
    expect(await supportsGlobalShortcut()).toBe(false);
    expect(await isAutostartEnabled()).toBe(true);
    expect(await hideCapturePanelWindow()).toBe(true);
    expect(await saveExportFile('a.csv', 'x')).toBe(true);
    expect(await takePendingCapture()).toEqual({ text: '  hello  ', sourceUrl: null, shortened: false, unreadable: false });
  });

  it('reports a blank pending capture as null', async () => {
    installFakeDesktopHost({ label: 'capture', answers: { take_pending_capture: { text: ' \n\t ', sourceUrl: null } } });
    expect(await takePendingCapture()).toBeNull();
  });

  it.each([
    [{ text: 'a', sourceUrl: null, shortened: true }, { text: 'a', sourceUrl: null, shortened: true, unreadable: false }],
    [{ text: 'a', sourceUrl: null, shortened: 'yes' }, { text: 'a', sourceUrl: null, shortened: false, unreadable: false }],
    [{ text: '', sourceUrl: null, unreadable: true }, { text: '', sourceUrl: null, shortened: false, unreadable: true }],
    [{ text: 'ignored', sourceUrl: 'https://x.test', unreadable: true }, { text: '', sourceUrl: null, shortened: false, unreadable: true }],
    [{ text: '', sourceUrl: null, unreadable: 1 }, null],
  ])('reads the flags of pending capture %j only when they are true booleans', async (answer, expected) => {
    installFakeDesktopHost({ label: 'capture', answers: { take_pending_capture: answer } });
    expect(await takePendingCapture()).toEqual(expected);
  });

  it.each([
    [7, 7],
    [Number.MAX_SAFE_INTEGER, Number.MAX_SAFE_INTEGER],
    [0, undefined],
    [-3, undefined],
    [2.5, undefined],
    [2 ** 53, undefined],
    ['4', undefined],
    [null, undefined],
  ])('keeps the serial %j of a pending capture only as a whole number above zero', async (serial, expected) => {
    installFakeDesktopHost({ label: 'capture', answers: { take_pending_capture: { text: 'a', sourceUrl: null, serial } } });
    expect((await takePendingCapture())?.serial).toBe(expected);
  });
});

describe('arguments sent', () => {
  it('sends each command with its arguments', async () => {
    const host = installFakeDesktopHost({ label: 'capture' });
    await setCaptureShortcut('Alt+K');
    await setAutostartEnabled(true);
    await setDesktopAppIcon('sage');
    await setTrayMenu(TRAY);
    await saveExportFile('quillo-export-1.csv', 'a,b');
    await latinLetterAtKey('KeyY');
    expect(host.invokes).toEqual([
      { command: 'set_capture_shortcut', args: { shortcut: 'Alt+K' } },
      { command: 'set_autostart_enabled', args: { enabled: true } },
      { command: 'set_app_icon', args: { mark: 'sage' } },
      { command: 'set_tray_menu', args: { labels: TRAY } },
      { command: 'save_export_file', args: { suggestedName: 'quillo-export-1.csv', contents: 'a,b' } },
      { command: 'latin_letter_at_key', args: { code: 'KeyY' } },
    ]);
  });

  it('rounds the panel height up and sends only from the capture panel', () => {
    const panel = installFakeDesktopHost({ label: 'capture' });
    resizeCapturePanel(123.2);
    setPanelVibrancy(true, false);
    expect(panel.invokes).toEqual([
      { command: 'resize_capture_panel', args: { height: 124 } },
      { command: 'set_panel_vibrancy', args: { enabled: true, dark: false } },
    ]);

    const main = installFakeDesktopHost({ label: 'main' });
    resizeCapturePanel(300);
    expect(main.invokesOf('resize_capture_panel')).toEqual([]);
  });

  it('reports a painted capture only from the capture panel', () => {
    const panel = installFakeDesktopHost({ label: 'capture' });
    reportCapturePanelPainted(3);
    expect(panel.invokes).toEqual([{ command: 'capture_panel_painted', args: { serial: 3 } }]);
    const main = installFakeDesktopHost({ label: 'main' });
    reportCapturePanelPainted(4);
    expect(main.invokes).toEqual([]);
  });

  it('asks for no pending capture from the main window', async () => {
    const main = installFakeDesktopHost({ label: 'main', answers: { take_pending_capture: { text: 'x' } } });
    expect(await takePendingCapture()).toBeNull();
    expect(main.invokes).toEqual([]);
  });

  it('fire-and-forget calls never throw, without a host or on a refusal', () => {
    expect(() => resizeCapturePanel(10)).not.toThrow();
    installFakeDesktopHost({ label: 'capture', rejections: { resize_capture_panel: 'no', set_panel_vibrancy: 'no' } });
    expect(() => resizeCapturePanel(10)).not.toThrow();
    expect(() => setPanelVibrancy(false, true)).not.toThrow();
  });
});

describe('saveExportFile', () => {
  it('is false without a host, without commands and when cancelled', async () => {
    expect(await saveExportFile('a.csv', 'x')).toBe(false);
    installFakeDesktopHost({ withoutInvoke: true });
    expect(await saveExportFile('a.csv', 'x')).toBe(false);
    installFakeDesktopHost({ answers: { save_export_file: false } });
    expect(await saveExportFile('a.csv', 'x')).toBe(false);
  });

  it('passes the host failure on with its text', async () => {
    installFakeDesktopHost({ rejections: { save_export_file: 'Permission denied (os error 13)' } });
    await expect(saveExportFile('a.csv', 'x')).rejects.toThrow('Permission denied (os error 13)');
  });
});
