import { afterEach, describe, expect, it, vi } from 'vitest';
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
