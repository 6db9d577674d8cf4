import { askHostDialog, showHostMessage, type HostDialogAnswer } from '../desktop';
import { askInPage, type PageQuestion, type QuestionAnswer } from './pageQuestion';

export interface ConfirmActionOptions {
  title: string;
  message: string;
  confirmLabel: string;
  cancelLabel: string;
  onConfirm: () => void;
  onCancel?: () => void;
  /**
   * Runs when the question ends without a choice. Given, the cancel button is a choice of its own
   * (it runs `onCancel`), and in a browser the question is asked inside the page, whose answer
   * tells the two apart; not given, a question ended without a choice runs `onCancel`.
   */
  onDismiss?: () => void;
}

export type { PageQuestion, QuestionAnswer } from './pageQuestion';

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

const ANSWER_OF_HOST: Record<HostDialogAnswer, QuestionAnswer> = { yes: 'confirm', no: 'cancel', closed: 'dismiss' };

/**
 * How long a question may stay unanswered. A host dialog that never answers (its window gone,
 * the host busy) would otherwise hold every later confirmation; past this it ends without a choice.
 */
export const CONFIRM_TIMEOUT_MS = 120_000;

// The question waiting for its answer: dismissing it ends it without a choice, once.
let open: { dismiss: () => void } | null = null;

/**
 * Asks the learner to confirm; returns at once, and exactly one of the callbacks runs later.
 * The host's native dialog is preferred; without it (or when it fails) the browser asks.
 * Anything but an explicit yes is no confirmation. A question ends without a choice when it is
 * closed (Escape, its close button), when its answer never comes (after `CONFIRM_TIMEOUT_MS`)
 * and when a newer question replaces it before it was answered.
 */
export function confirmAction(options: ConfirmActionOptions): void {
  const { title, message, confirmLabel, cancelLabel, onConfirm, onCancel, onDismiss } = options;
  open?.dismiss();
  let settled = false;
  let inPage: PageQuestion | null = null;
  const settle = (answer: QuestionAnswer) => {
    if (settled) return;
    settled = true;
    clearTimeout(timer);
    inPage?.close();
    if (open === question) open = null;
    if (answer === 'confirm') onConfirm();
    else if (answer === 'dismiss' && onDismiss) onDismiss();
    else onCancel?.();
  };
  const question = { dismiss: () => settle('dismiss') };
  const timer = setTimeout(question.dismiss, CONFIRM_TIMEOUT_MS);
  open = question;
  const askBrowser = async (): Promise<QuestionAnswer> => {
    if (settled) return 'dismiss';
    inPage = onDismiss ? askInPage({ title, message, confirmLabel, cancelLabel }) : null;
    if (inPage) return inPage.answer;
    // The browser's prompt cannot tell its cancel button from Escape: a caller that must know asks no "no" of it.
    if (browserConfirm(browserText(title, message))) return 'confirm';
    return onDismiss ? 'dismiss' : 'cancel';
  };
  void (async () => {
    let answer: QuestionAnswer = 'dismiss';
    try {
      const host = await askHostDialog(message, {
        title,
        okLabel: confirmLabel,
        cancelLabel,
        kind: 'warning',
      });
      answer = host === null ? await askBrowser() : ANSWER_OF_HOST[host];
    } finally {
      settle(answer);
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

/**
 * Shows a question over the page while work runs, for the caller to take away when the work ends
 * first (`close`, which answers 'dismiss'); null where the page cannot show one. Asked inside the
 * page in the host too: a native dialog cannot be taken away.
 */
export function askWhileWaiting(options: Omit<ConfirmActionOptions, 'onConfirm' | 'onCancel' | 'onDismiss'>): PageQuestion | null {
  open?.dismiss();
  return askInPage(options);
}
