import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CONFIRM_TIMEOUT_MS, confirmAction, notifyAction } from './dialogs';

afterEach(() => {
  delete window.__DESKTOP_HOST__;
  vi.restoreAllMocks();
});

function confirmWith(): { onConfirm: ReturnType<typeof vi.fn>; onCancel: ReturnType<typeof vi.fn> } {
  const onConfirm = vi.fn();
  const onCancel = vi.fn();
  confirmAction({ title: 'Delete?', message: 'Really.', confirmLabel: 'Delete', cancelLabel: 'Keep', onConfirm, onCancel });
  return { onConfirm, onCancel };
}

describe('confirmAction', () => {
  it.each([
    [true, 'onConfirm'],
    [false, 'onCancel'],
  ])('uses the host dialog: answer %s runs %s', async (answer, which) => {
    const ask = vi.fn(() => Promise.resolve(answer));
    window.__DESKTOP_HOST__ = { dialog: { ask } };
    const callbacks = confirmWith();
    await vi.waitFor(() => expect(callbacks[which as 'onConfirm' | 'onCancel']).toHaveBeenCalledTimes(1));
    expect(ask).toHaveBeenCalledWith('Really.', { title: 'Delete?', okLabel: 'Delete', cancelLabel: 'Keep', kind: 'warning' });
    expect(callbacks.onConfirm.mock.calls.length + callbacks.onCancel.mock.calls.length).toBe(1);
  });

  it('falls back to the browser prompt when the host dialog fails', async () => {
    window.__DESKTOP_HOST__ = { dialog: { ask: () => Promise.reject(new Error('no dialog')) } };
    const prompt = vi.spyOn(window, 'confirm').mockReturnValue(false);
    const { onConfirm, onCancel } = confirmWith();
    await vi.waitFor(() => expect(onCancel).toHaveBeenCalledTimes(1));
    expect(prompt).toHaveBeenCalledWith('Delete?\n\nReally.');
    expect(onConfirm).not.toHaveBeenCalled();
  });

  // Only an explicit yes confirms: the host's own confirm() answers a Promise, which once read as yes.
  it.each<[string, unknown]>([
    ['a pending answer', Promise.resolve(true)],
    ['the text "true"', 'true'],
    ['the number 1', 1],
    ['an object', {}],
    ['nothing', undefined],
  ])('cancels when the browser prompt answers %s', async (_name, answer) => {
    window.__DESKTOP_HOST__ = { dialog: { ask: () => Promise.reject(new Error('no dialog')) } };
    vi.spyOn(window, 'confirm').mockReturnValue(answer as boolean);
    const { onConfirm, onCancel } = confirmWith();
    await vi.waitFor(() => expect(onCancel).toHaveBeenCalledTimes(1));
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it.each<[string, unknown]>([
    ['the text "yes"', 'yes'],
    ['the number 1', 1],
    ['an object', { ok: true }],
  ])('cancels when the host dialog answers %s', async (_name, answer) => {
    window.__DESKTOP_HOST__ = { dialog: { ask: () => Promise.resolve(answer as boolean) } };
    const { onConfirm, onCancel } = confirmWith();
    await vi.waitFor(() => expect(onCancel).toHaveBeenCalledTimes(1));
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it('a new question replaces one still open: the open one is cancelled and its late answer ignored', async () => {
    const answers: Array<(yes: boolean) => void> = [];
    const ask = vi.fn(() => new Promise<boolean>((resolve) => answers.push(resolve)));
    window.__DESKTOP_HOST__ = { dialog: { ask } };
    const first = confirmWith();
    const second = confirmWith();
    await vi.waitFor(() => expect(ask).toHaveBeenCalledTimes(2));
    expect(first.onCancel).toHaveBeenCalledTimes(1);
    answers[0]?.(true);
    answers[1]?.(true);
    await vi.waitFor(() => expect(second.onConfirm).toHaveBeenCalledTimes(1));
    expect(first.onConfirm).not.toHaveBeenCalled();
    expect(first.onCancel).toHaveBeenCalledTimes(1);
    expect(second.onCancel).not.toHaveBeenCalled();
  });

  it('a host dialog that never answers counts as a no after the timeout and blocks nothing after it', async () => {
    vi.useFakeTimers();
    try {
      const answers: Array<(yes: boolean) => void> = [];
      const ask = vi.fn(() => new Promise<boolean>((resolve) => answers.push(resolve)));
      window.__DESKTOP_HOST__ = { dialog: { ask } };
      const hung = confirmWith();
      await vi.advanceTimersByTimeAsync(CONFIRM_TIMEOUT_MS - 1);
      expect(hung.onCancel).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(1);
      expect(hung.onCancel).toHaveBeenCalledTimes(1);
      answers[0]?.(true);
      await vi.advanceTimersByTimeAsync(0);
      expect(hung.onConfirm).not.toHaveBeenCalled();

      const later = confirmWith();
      await vi.advanceTimersByTimeAsync(0);
      expect(ask).toHaveBeenCalledTimes(2);
      answers[1]?.(true);
      await vi.advanceTimersByTimeAsync(0);
      expect(later.onConfirm).toHaveBeenCalledTimes(1);
      expect(hung.onConfirm.mock.calls.length + hung.onCancel.mock.calls.length).toBe(1);
    } finally {
      vi.useRealTimers();
    }
  });

  it('asks the browser outside the host and returns at once', async () => {
    const prompt = vi.spyOn(window, 'confirm').mockReturnValue(true);
    const { onConfirm } = confirmWith();
    expect(onConfirm).not.toHaveBeenCalled();
    await vi.waitFor(() => expect(onConfirm).toHaveBeenCalledTimes(1));
    expect(prompt).toHaveBeenCalledTimes(1);
  });
});

/** A question whose caller tells its cancel button from a question ended without a choice. */
function chooseWith() {
  const callbacks = { onConfirm: vi.fn(), onCancel: vi.fn(), onDismiss: vi.fn() };
  confirmAction({ title: 'Not sent yet', message: 'Wait for them?', confirmLabel: 'Wait', cancelLabel: 'Sign out now', ...callbacks });
  const ran = () => (Object.keys(callbacks) as Array<keyof typeof callbacks>).filter((name) => callbacks[name].mock.calls.length > 0);
  return { ...callbacks, ran };
}

describe('confirmAction for a caller that must tell a cancel from no choice', () => {
  it.each<{ name: string; answer: unknown; which: string }>([
    { name: 'the confirm button (true)', answer: true, which: 'onConfirm' },
    { name: 'the cancel button (false)', answer: false, which: 'onCancel' },
    { name: 'a dialog closed without a choice (null)', answer: null, which: 'onDismiss' },
    { name: 'an answer of no known kind', answer: 'yes', which: 'onDismiss' },
  ])('the host dialog answering $name runs $which, and only it', async ({ answer, which }) => {
    window.__DESKTOP_HOST__ = { dialog: { ask: () => Promise.resolve(answer) } };
    const question = chooseWith();
    await vi.waitFor(() => expect(question.ran()).toEqual([which]));
  });

  it('a callback-less caller still takes a host dialog closed without a choice as its cancel', async () => {
    window.__DESKTOP_HOST__ = { dialog: { ask: () => Promise.resolve(null) } };
    const { onCancel, onConfirm } = confirmWith();
    await vi.waitFor(() => expect(onCancel).toHaveBeenCalledTimes(1));
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it('a question that times out or is replaced ends without a choice', async () => {
    vi.useFakeTimers();
    try {
      window.__DESKTOP_HOST__ = { dialog: { ask: () => new Promise(() => undefined) } };
      const hung = chooseWith();
      await vi.advanceTimersByTimeAsync(CONFIRM_TIMEOUT_MS);
      expect(hung.ran()).toEqual(['onDismiss']);
      const replaced = chooseWith();
      chooseWith();
      await vi.advanceTimersByTimeAsync(0);
      expect(replaced.ran()).toEqual(['onDismiss']);
    } finally {
      vi.useRealTimers();
    }
  });

  describe('in a browser, asked inside the page', () => {
    // The test's document has dialog elements but cannot show them modally: as a browser does it, in short.
    beforeEach(() => {
      Object.defineProperties(HTMLDialogElement.prototype, {
        showModal: {
          configurable: true,
          value(this: HTMLDialogElement) {
            this.setAttribute('open', '');
          },
        },
        close: {
          configurable: true,
          value(this: HTMLDialogElement) {
            this.removeAttribute('open');
            this.dispatchEvent(new Event('close'));
          },
        },
      });
    });
    afterEach(() => {
      Reflect.deleteProperty(HTMLDialogElement.prototype, 'showModal');
      Reflect.deleteProperty(HTMLDialogElement.prototype, 'close');
    });

    const shown = () => document.querySelector<HTMLDialogElement>('[data-testid="page-question"]');

    it.each<{ act: string; press: (dialog: HTMLDialogElement) => void; which: string | null }>([
      { act: 'its confirm button', press: (dialog) => dialog.querySelector<HTMLButtonElement>('[data-answer="confirm"]')?.click(), which: 'onConfirm' },
      { act: 'its cancel button', press: (dialog) => dialog.querySelector<HTMLButtonElement>('[data-answer="cancel"]')?.click(), which: 'onCancel' },
      { act: 'Escape (the dialog closes itself)', press: (dialog) => dialog.close(), which: 'onDismiss' },
      { act: 'a press beside it, on the backdrop', press: (dialog) => dialog.click(), which: 'onDismiss' },
      { act: 'a press on its text', press: (dialog) => dialog.querySelector('p')?.click(), which: null },
    ])('$act runs $which', async ({ press, which }) => {
      const prompt = vi.spyOn(window, 'confirm');
      const question = chooseWith();
      await vi.waitFor(() => expect(shown()?.open).toBe(true));
      const dialog = shown() as HTMLDialogElement;
      expect(dialog.textContent).toBe('Not sent yetWait for them?Sign out nowWait');
      press(dialog);
      if (which === null) {
        await Promise.resolve();
        expect(question.ran()).toEqual([]);
        expect(shown()?.open).toBe(true);
        dialog.close();
        return;
      }
      await vi.waitFor(() => expect(question.ran()).toEqual([which]));
      expect(shown()).toBeNull();
      expect(prompt).not.toHaveBeenCalled();
    });

    it('shows its texts as text, never as markup', async () => {
      const question = { title: '<img src=x onerror="window.hacked=1">', message: '<b>bold</b>', confirmLabel: '<i>ok</i>', cancelLabel: 'no' };
      confirmAction({ ...question, onConfirm: vi.fn(), onDismiss: vi.fn() });
      await vi.waitFor(() => expect(shown()).not.toBeNull());
      expect(shown()?.querySelector('img, b, i')).toBeNull();
      expect(shown()?.textContent).toContain('<b>bold</b>');
      shown()?.close();
    });
  });

  it('where the page cannot ask, the browser prompt\'s "no" is no choice either', async () => {
    vi.spyOn(window, 'confirm').mockReturnValue(false);
    const question = chooseWith();
    await vi.waitFor(() => expect(question.ran()).toEqual(['onDismiss']));
  });
});

describe('notifyAction', () => {
  it('uses the host message dialog, else the browser alert', async () => {
    const message = vi.fn(() => Promise.resolve());
    window.__DESKTOP_HOST__ = { dialog: { message } };
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    notifyAction({ title: 'Saved', message: 'Done.' });
    await vi.waitFor(() => expect(message).toHaveBeenCalledWith('Done.', { title: 'Saved', kind: 'info' }));
    expect(alert).not.toHaveBeenCalled();

    window.__DESKTOP_HOST__ = { dialog: { message: () => Promise.reject(new Error('x')) } };
    notifyAction({ title: 'Saved', message: 'Done.' });
    await vi.waitFor(() => expect(alert).toHaveBeenCalledWith('Saved\n\nDone.'));
  });
});
