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

/** Only an explicit yes counts: in the host `confirm` cannot wait for an answer and is no yes. */
function browserConfirm(text: string): boolean {
  if (typeof window === 'undefined' || typeof window.confirm !== 'function') return false;
  const answer: unknown = window.confirm(text);
  return answer === true;
}

// One question at a time: while one is open, another is answered "no" at once.
let asking = false;

function browserAlert(text: string): void {
  if (typeof window !== 'undefined' && typeof window.alert === 'function') window.alert(text);
}

/**
 * Asks the learner to confirm; returns at once, and exactly one of the callbacks runs later.
 * The host's native dialog is preferred; without it (or when it fails) the browser asks.
 * Anything but an explicit yes is a cancel.
 */
export function confirmAction(options: ConfirmActionOptions): void {
  const { title, message, confirmLabel, cancelLabel, onConfirm, onCancel } = options;
  if (asking) {
    onCancel?.();
    return;
  }
  asking = true;
  void (async () => {
    let confirmed = false;
    try {
      const answer = await askHostDialog(message, {
        title,
        okLabel: confirmLabel,
        cancelLabel,
        kind: 'warning',
      });
      confirmed = answer ?? browserConfirm(browserText(title, message));
    } finally {
      asking = false;
    }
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
