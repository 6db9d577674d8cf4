import { askHostDialog, showHostMessage } from '../desktop';

export interface ConfirmActionOptions {
  title: string;
  message: string;
  confirmLabel: string;
  cancelLabel: string;
  onConfirm: () => void;
  onCancel?: () => void;
}

export interface NotifyActionOptions {
  title: string;
  message: string;
}

function browserText(title: string, message: string): string {
  return `${title}\n\n${message}`;
}

function browserConfirm(text: string): boolean {
  return typeof window !== 'undefined' && typeof window.confirm === 'function' ? window.confirm(text) : false;
}

function browserAlert(text: string): void {
  if (typeof window !== 'undefined' && typeof window.alert === 'function') window.alert(text);
}

/**
 * Asks the learner to confirm; returns at once, and exactly one of the callbacks runs later.
 * The host's native dialog is preferred; without it (or when it fails) the browser asks.
 */
export function confirmAction(options: ConfirmActionOptions): void {
  const { title, message, confirmLabel, cancelLabel, onConfirm, onCancel } = options;
  void (async () => {
    const answer = await askHostDialog(message, {
      title,
      okLabel: confirmLabel,
      cancelLabel,
      kind: 'warning',
    });
    const confirmed = answer ?? browserConfirm(browserText(title, message));
    if (confirmed) onConfirm();
    else onCancel?.();
  })();
}

/** Tells the learner something; returns at once. */
export function notifyAction({ title, message }: NotifyActionOptions): void {
  void (async () => {
    const shown = await showHostMessage(message, { title, kind: 'info' });
    if (!shown) browserAlert(browserText(title, message));
  })();
}
