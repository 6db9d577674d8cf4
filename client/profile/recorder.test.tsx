import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import {
  installFakeDesktopHost,
  removeFakeDesktopHost,
  type FakeDesktopHostOptions,
} from '../../tests/client-e2e/fixtures/fake-desktop-host';
import { useCaptureShortcutRecorder } from './desktop/useCaptureShortcutRecorder';

afterEach(() => {
  cleanup();
  removeFakeDesktopHost();
});

const SHORTCUT_COMMANDS = ['set_capture_shortcut', 'suspend_capture_shortcut', 'resume_capture_shortcut'];

function shortcutCalls(host: ReturnType<typeof installFakeDesktopHost>) {
  return host.invokes.filter((call) => SHORTCUT_COMMANDS.includes(call.command)).map((call) => [call.command, call.args]);
}

function keyDown(init: KeyboardEventInit) {
  const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
  let reachedWindow = false;
  const onWindow = () => {
    reachedWindow = true;
  };
  window.addEventListener('keydown', onWindow);
  act(() => {
    document.body.dispatchEvent(event);
  });
  window.removeEventListener('keydown', onWindow);
  return { defaultPrevented: event.defaultPrevented, reachedWindow };
}

function keyUp(init: KeyboardEventInit) {
  act(() => {
    document.body.dispatchEvent(new KeyboardEvent('keyup', { bubbles: true, cancelable: true, ...init }));
  });
}

describe('capture shortcut recorder', () => {
  it('suspends, sets and resumes in that order, and shows the host-accepted combination', async () => {
    const host = installFakeDesktopHost({ answers: { get_capture_shortcut: 'CmdOrCtrl+Shift+V', set_capture_shortcut: true } });
    const { result } = renderHook(() => useCaptureShortcutRecorder());
    await waitFor(() => expect(result.current.keys).toBe('⌃⇧V'));

    act(() => result.current.toggle());
    expect(result.current.isRecording).toBe(true);
    expect(keyDown({ key: 'Control', ctrlKey: true }).defaultPrevented).toBe(false);
    expect(result.current.isRecording).toBe(true);
    const recorded = keyDown({ key: 'k', ctrlKey: true, altKey: true });
    expect(recorded).toEqual({ defaultPrevented: true, reachedWindow: false });

    await waitFor(() => expect(result.current.status).toBe('saved'));
    expect(result.current.keys).toBe('⌃⌥K');
    expect(shortcutCalls(host)).toEqual([
      ['suspend_capture_shortcut', {}],
      ['set_capture_shortcut', { shortcut: 'Ctrl+Alt+K' }],
      ['resume_capture_shortcut', {}],
    ]);
  });

  it('records Super as the host web view reports it: its own key, no Meta flag on the others', async () => {
    const host = installFakeDesktopHost({ answers: { set_capture_shortcut: true } });
    const { result } = renderHook(() => useCaptureShortcutRecorder());
    const superKey = { key: 'Super', code: 'MetaLeft' };

    act(() => result.current.start());
    keyDown(superKey);
    keyDown({ key: 'k', code: 'KeyK', ctrlKey: true });
    await waitFor(() => expect(result.current.status).toBe('saved'));
    keyUp(superKey);

    // Super pressed and let go before the combination is not part of it.
    act(() => result.current.start());
    keyDown(superKey);
    keyUp(superKey);
    keyDown({ key: 'k', code: 'KeyK', ctrlKey: true });
    await waitFor(() => expect(result.current.status).toBe('saved'));

    // Super alone with a letter is a combination too.
    act(() => result.current.start());
    keyDown({ key: 'Meta', code: 'MetaRight' });
    keyDown({ key: 'k', code: 'KeyK' });
    await waitFor(() => expect(result.current.isRecording).toBe(false));
    await waitFor(() => expect(result.current.keys).toBe('⌘K'));
    expect(shortcutCalls(host).filter(([command]) => command === 'set_capture_shortcut')).toEqual([
      ['set_capture_shortcut', { shortcut: 'Super+Ctrl+K' }],
      ['set_capture_shortcut', { shortcut: 'Ctrl+K' }],
      ['set_capture_shortcut', { shortcut: 'Super+K' }],
    ]);
  });

  it('Escape cancels, goes no further than the recorder and saves nothing', async () => {
    const host = installFakeDesktopHost({ answers: { get_capture_shortcut: 'Ctrl+Shift+V' } });
    const { result } = renderHook(() => useCaptureShortcutRecorder());
    act(() => result.current.start());
    expect(keyDown({ key: 'Escape' })).toEqual({ defaultPrevented: true, reachedWindow: false });
    expect(result.current.isRecording).toBe(false);
    expect(result.current.status).toBe('idle');
    await waitFor(() => expect(shortcutCalls(host).map(([command]) => command)).toEqual(['suspend_capture_shortcut', 'resume_capture_shortcut']));
  });

  it.each([
    ['the window loses the keyboard', () => window.dispatchEvent(new Event('blur'))],
    [
      'the window is hidden',
      () => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
      },
    ],
  ])('recording stops without saving when %s, and the shortcut is resumed', async (_when, leave) => {
    const host = installFakeDesktopHost({ answers: { get_capture_shortcut: 'Ctrl+Shift+V' } });
    const { result } = renderHook(() => useCaptureShortcutRecorder());
    act(() => result.current.start());
    expect(result.current.isRecording).toBe(true);
    try {
      act(leave);
    } finally {
      Reflect.deleteProperty(document, 'visibilityState');
    }
    expect(result.current.isRecording).toBe(false);
    expect(result.current.status).toBe('idle');
    await waitFor(() => expect(shortcutCalls(host).map(([command]) => command)).toEqual(['suspend_capture_shortcut', 'resume_capture_shortcut']));
  });

  it('a refused combination shows the error and keeps the previous shortcut', async () => {
    installFakeDesktopHost({ answers: { get_capture_shortcut: 'Ctrl+Shift+V' }, rejections: { set_capture_shortcut: 'cannot register' } });
    const { result } = renderHook(() => useCaptureShortcutRecorder());
    await waitFor(() => expect(result.current.keys).toBe('⌃⇧V'));
    act(() => result.current.start());
    keyDown({ key: ' ', ctrlKey: true });
    await waitFor(() => expect(result.current.status).toBe('error'));
    expect(result.current.keys).toBe('⌃⇧V');
  });

  describe('a letter of another script, taken by what the host says is on its key', () => {
    const ctrlAlt = (key: string, code: string) => ({ key, code, ctrlKey: true, altKey: true });
    const setCalls = (host: ReturnType<typeof installFakeDesktopHost>) => shortcutCalls(host).filter(([command]) => command === 'set_capture_shortcut');

    it.each([
      ['the Latin letter of its group', 'Z', ctrlAlt('н', 'KeyY'), 'Ctrl+Alt+Z'],
      ['no Latin letter in any group: the letter of its place', null, ctrlAlt('ф', 'KeyA'), 'Ctrl+Alt+A'],
    ])('records %s', async (_case, letter, press, accelerator) => {
      const host = installFakeDesktopHost({ answers: { set_capture_shortcut: true, latin_letter_at_key: letter } });
      const { result } = renderHook(() => useCaptureShortcutRecorder());
      act(() => result.current.start());
      keyDown(press);
      await waitFor(() => expect(result.current.status).toBe('saved'));
      expect(result.current.isRecording).toBe(false);
      expect(setCalls(host)).toEqual([['set_capture_shortcut', { shortcut: accelerator }]]);
    });

    it.each<[string, FakeDesktopHostOptions, KeyboardEventInit]>([
      ['no Latin letter on a key without a letter place', { answers: { latin_letter_at_key: null } }, ctrlAlt('ж', 'Semicolon')],
      ['a failure', { rejections: { latin_letter_at_key: 'no keyboard map' } }, ctrlAlt('ф', 'KeyA')],
      ['a small letter', { answers: { latin_letter_at_key: 'a' } }, ctrlAlt('ф', 'KeyA')],
      ['two letters', { answers: { latin_letter_at_key: 'AB' } }, ctrlAlt('ф', 'KeyA')],
      ['a number', { answers: { latin_letter_at_key: 65 } }, ctrlAlt('ф', 'KeyA')],
      ['an object', { answers: { latin_letter_at_key: { letter: 'A' } } }, ctrlAlt('ф', 'KeyA')],
      ['no answer at all', { answers: { latin_letter_at_key: undefined } }, ctrlAlt('ф', 'KeyA')],
    ])('an answer of %s records nothing, says so and takes the next key', async (_case, options, press) => {
      const host = installFakeDesktopHost({ ...options, answers: { get_capture_shortcut: 'Ctrl+Shift+V', set_capture_shortcut: true, ...options.answers } });
      const { result } = renderHook(() => useCaptureShortcutRecorder());
      await waitFor(() => expect(result.current.keys).toBe('⌃⇧V'));
      act(() => result.current.start());
      expect(keyDown(press)).toEqual({ defaultPrevented: true, reachedWindow: false });
      await waitFor(() => expect(result.current.status).toBe('unrecordable'));
      expect(result.current.isRecording).toBe(true);
      expect(result.current.keys).toBe('⌃⇧V');
      expect(setCalls(host)).toEqual([]);

      keyDown({ key: 'k', code: 'KeyK', ctrlKey: true, altKey: true });
      await waitFor(() => expect(result.current.status).toBe('saved'));
      expect(result.current.keys).toBe('⌃⌥K');
      expect(setCalls(host)).toEqual([['set_capture_shortcut', { shortcut: 'Ctrl+Alt+K' }]]);
    });

    it('Escape after an unusable answer cancels as it always does', async () => {
      const host = installFakeDesktopHost({ answers: { latin_letter_at_key: null } });
      const { result } = renderHook(() => useCaptureShortcutRecorder());
      act(() => result.current.start());
      keyDown(ctrlAlt('х', 'BracketLeft'));
      await waitFor(() => expect(result.current.status).toBe('unrecordable'));
      expect(keyDown({ key: 'Escape' })).toEqual({ defaultPrevented: true, reachedWindow: false });
      expect(result.current.isRecording).toBe(false);
      expect(result.current.status).toBe('idle');
      await waitFor(() => expect(shortcutCalls(host).map(([command]) => command)).toEqual(['suspend_capture_shortcut', 'resume_capture_shortcut']));
    });

    it('Escape while the host is still asked cancels, and its late answer saves nothing', async () => {
      const host = installFakeDesktopHost({ answers: { set_capture_shortcut: true } });
      const bridge = window.__DESKTOP_HOST__?.core;
      const invoke = bridge?.invoke;
      let answer: (letter: unknown) => void = () => undefined;
      if (bridge && invoke) {
        bridge.invoke = (command, args) =>
          command === 'latin_letter_at_key' ? new Promise((resolve) => (answer = resolve)) : invoke(command, args);
      }
      const { result } = renderHook(() => useCaptureShortcutRecorder());
      act(() => result.current.start());
      keyDown(ctrlAlt('ф', 'KeyA'));
      // Other keys wait for the answer; Escape does not.
      expect(keyDown({ key: 'k', code: 'KeyK', ctrlKey: true })).toEqual({ defaultPrevented: true, reachedWindow: false });
      expect(result.current.isRecording).toBe(true);
      expect(keyDown({ key: 'Escape' })).toEqual({ defaultPrevented: true, reachedWindow: false });
      expect(result.current.isRecording).toBe(false);
      await act(async () => answer('A'));
      expect(result.current.status).toBe('idle');
      await waitFor(() => expect(shortcutCalls(host).map(([command]) => command)).toEqual(['suspend_capture_shortcut', 'resume_capture_shortcut']));
    });
  });

  it.each(['Dead', 'Unidentified', 'Compose', 'Process'])('%s with Ctrl+Alt is told as unrecordable, sends nothing, and the recording goes on', async (key) => {
    const host = installFakeDesktopHost({ answers: { get_capture_shortcut: 'CmdOrCtrl+Shift+V', set_capture_shortcut: true } });
    const { result } = renderHook(() => useCaptureShortcutRecorder());
    await waitFor(() => expect(result.current.keys).toBe('⌃⇧V'));
    act(() => result.current.start());
    expect(keyDown({ key, code: 'BracketRight', ctrlKey: true, altKey: true })).toEqual({ defaultPrevented: true, reachedWindow: false });
    expect(result.current.status).toBe('unrecordable');
    expect(result.current.isRecording).toBe(true);
    expect(result.current.keys).toBe('⌃⇧V');

    keyDown({ key: 'k', code: 'KeyK', ctrlKey: true, altKey: true });
    await waitFor(() => expect(result.current.status).toBe('saved'));
    expect(shortcutCalls(host).filter(([command]) => command === 'set_capture_shortcut')).toEqual([['set_capture_shortcut', { shortcut: 'Ctrl+Alt+K' }]]);
  });

  it('a second combination pressed before the card redraws is swallowed, not saved', async () => {
    const host = installFakeDesktopHost({ answers: { set_capture_shortcut: true } });
    const { result } = renderHook(() => useCaptureShortcutRecorder());
    act(() => result.current.start());
    const second = new KeyboardEvent('keydown', { key: 'j', code: 'KeyJ', ctrlKey: true, bubbles: true, cancelable: true });
    act(() => {
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'k', code: 'KeyK', ctrlKey: true, bubbles: true, cancelable: true }));
      document.body.dispatchEvent(second);
    });
    expect(second.defaultPrevented).toBe(true);
    await waitFor(() => expect(result.current.status).toBe('saved'));
    expect(shortcutCalls(host).filter(([command]) => command === 'set_capture_shortcut')).toEqual([['set_capture_shortcut', { shortcut: 'Ctrl+K' }]]);
  });

  it('closing the sheet while recording resumes the host shortcut', async () => {
    const host = installFakeDesktopHost();
    const { result, unmount } = renderHook(() => useCaptureShortcutRecorder());
    act(() => result.current.start());
    unmount();
    await waitFor(() => expect(shortcutCalls(host).map(([command]) => command)).toEqual(['suspend_capture_shortcut', 'resume_capture_shortcut']));
  });
});
