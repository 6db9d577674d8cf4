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

function browserAlert(text: string): void {
  if (typeof window !== 'undefined' && typeof window.alert === 'function') window.alert(text);
}

/**
 * How long a question may stay unanswered. A host dialog that never answers (its window gone,
 * the host busy) would otherwise hold every later confirmation; past this it counts as a no.
 */
export const CONFIRM_TIMEOUT_MS = 120_000;

// The question waiting for its answer: settling it runs its cancel, once.
let open: { cancel: () => void } | null = null;

/**
 * Asks the learner to confirm; returns at once, and exactly one of the callbacks runs later.
 * The host's native dialog is preferred; without it (or when it fails) the browser asks.
 * Anything but an explicit yes is a cancel: so are an answer that never comes (after
 * `CONFIRM_TIMEOUT_MS`) and a question replaced by a newer one before it was answered.
 */
export function confirmAction(options: ConfirmActionOptions): void {
  const { title, message, confirmLabel, cancelLabel, onConfirm, onCancel } = options;
  open?.cancel();
  let settled = false;
  const settle = (confirmed: boolean) => {
    if (settled) return;
    settled = true;
    clearTimeout(timer);
    if (open === question) open = null;
    if (confirmed) onConfirm();
    else onCancel?.();
  };
  const question = { cancel: () => settle(false) };
  const timer = setTimeout(question.cancel, CONFIRM_TIMEOUT_MS);
  open = question;
  void (async () => {
    let confirmed = false;
    try {
      const answer = await askHostDialog(message, {
        title,
        okLabel: confirmLabel,
        cancelLabel,
        kind: 'warning',
      });
      confirmed = answer ?? (!settled && browserConfirm(browserText(title, message)));
    } finally {
      settle(confirmed);
    }
  })();
}

/** Tells the learner something; returns at once. */
export function notifyAction({ title, message }: NotifyActionOptions): void {
  void (async () => {
    const shown = await showHostMessage(message, { title, kind: 'info' });
    if (!shown) browserAlert(browserText(title, message));
  })();
}
