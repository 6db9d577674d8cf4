import { afterEach, describe, expect, it, vi } from 'vitest';
import { confirmAction, notifyAction } from './dialogs';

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

  it('asks one question at a time: a second one while the first is open is cancelled', async () => {
    let answer: (yes: boolean) => void = () => undefined;
    const ask = vi.fn(() => new Promise<boolean>((resolve) => (answer = resolve)));
    window.__DESKTOP_HOST__ = { dialog: { ask } };
    const first = confirmWith();
    const second = confirmWith();
    await vi.waitFor(() => expect(second.onCancel).toHaveBeenCalledTimes(1));
    expect(ask).toHaveBeenCalledTimes(1);
    answer(true);
    await vi.waitFor(() => expect(first.onConfirm).toHaveBeenCalledTimes(1));
    const third = confirmWith();
    await vi.waitFor(() => expect(ask).toHaveBeenCalledTimes(2));
    answer(false);
    await vi.waitFor(() => expect(third.onCancel).toHaveBeenCalledTimes(1));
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
