// The one sign-out question of the profile screen and the account sheet. Work the learner did on
// this device that has not reached the service yet is counted in it; they may wait for it to
// be sent. Whatever they leave stays on the device for them alone and goes out at their next
// sign-in here.
import { logout, useAuthStore, watchLearnerSession } from '@/api/auth';
import { apiClient, timeLimits, untilAborted } from '@/api/core';
import { countQueuedWork, drainQueues } from '@/api/queues';
import { i18n } from '@/i18n';
import { askWhileWaiting, confirmAction } from '@/services';
import { useSignOutWaitStore } from './signOutWait';

interface Question {
  title: string;
  message: string;
  cancelLabel: string;
  confirmLabel: string;
}

/** Asks a yes-or-no question; answers true only for an explicit yes. */
function ask(question: Question): Promise<boolean> {
  return new Promise((resolve) => confirmAction({ ...question, onConfirm: () => resolve(true), onCancel: () => resolve(false) }));
}

/** Asks a question whose two buttons both act; a question ended without a choice answers null. */
function choose(question: Question): Promise<'confirm' | 'cancel' | null> {
  return new Promise((resolve) =>
    confirmAction({ ...question, onConfirm: () => resolve('confirm'), onCancel: () => resolve('cancel'), onDismiss: () => resolve(null) }),
  );
}

function signedInLearner(): string | null {
  const { isAuthenticated, user } = useAuthStore.getState();
  return isAuthenticated ? (user?.id ?? null) : null;
}

/** The learner's unsent items; storage that cannot be read is told by the app's frame, not here. */
async function unsentCount(learner: string): Promise<number> {
  try {
    return await countQueuedWork(learner);
  } catch {
    return 0;
  }
}

/** How the wait for the unsent items ended: the sending ended (what is left is counted), or the learner chose. */
type WaitEnd = { ended: 'sending'; left: number } | { ended: 'cancelled' } | { ended: 'signOutNow' };

/**
 * Sends what the learner left, once, shown on the sign-out controls and in a question that can
 * end the wait at any moment: "Cancel" (or Escape) stays signed in, "Sign out now" signs out with
 * the rest kept. The wait lasts one request deadline at most, however long the page's own
 * replay holds the queues.
 */
async function waitForUnsent(learner: string, unsent: number): Promise<WaitEnd> {
  const t = i18n.getFixedT(null, 'profile');
  const session = watchLearnerSession(learner);
  const deadline = setTimeout(() => session.end(), timeLimits().requestDeadlineMs);
  useSignOutWaitStore.setState({ sending: unsent });
  const question = askWhileWaiting({
    title: t('accountCard.alerts.signOut.title'),
    message: t('accountCard.actions.signOut.sendingDetail', { count: unsent }),
    cancelLabel: t('accountCard.alerts.signOut.cancel'),
    confirmLabel: t('accountCard.alerts.signOut.now'),
  });
  const chosen = question
    ? question.answer.then((answer): WaitEnd => ({ ended: answer === 'confirm' ? 'signOutNow' : 'cancelled' }))
    : new Promise<WaitEnd>(() => undefined);
  // Storage that failed keeps its items, and the end of the session leaves the rest queued:
  // either way what is left is counted as it stands.
  const sending = untilAborted(drainQueues(apiClient, session, { endAtFirstStop: true }), session.signal).then(
    () => undefined,
    () => undefined,
  );
  try {
    const first = await Promise.race([sending.then(() => null), chosen]);
    if (first !== null) return first;
    session.end();
    return { ended: 'sending', left: await unsentCount(learner) };
  } finally {
    clearTimeout(deadline);
    session.end();
    question?.close();
    useSignOutWaitStore.setState({ sending: null });
  }
}

// One sign-out at a time: a press while one runs (its questions open, its items being sent) does nothing.
let running = false;

/**
 * Asks "Sign out of Quillo on this device?", with the count of unsent items when there are any;
 * after a yes, such a learner chooses between waiting for them to be sent and signing out now.
 * Items still unsent after the wait are told, and the learner may stay signed in. Only an
 * explicit choice acts: a question closed without one leaves the learner signed in.
 */
export async function askSignOut(): Promise<void> {
  if (running) return;
  running = true;
  try {
    await signOutFlow();
  } finally {
    running = false;
  }
}

async function signOutFlow(): Promise<void> {
  const t = i18n.getFixedT(null, 'profile');
  const learner = signedInLearner();
  const unsent = learner === null ? 0 : await unsentCount(learner);
  const title = t('accountCard.alerts.signOut.title');
  const cancelLabel = t('accountCard.alerts.signOut.cancel');
  const confirmLabel = t('accountCard.alerts.signOut.confirm');
  const question = t('accountCard.alerts.signOut.message');
  const message = unsent > 0 ? `${question}\n\n${t('accountCard.alerts.signOut.unsent', { count: unsent })}` : question;
  if (!(await ask({ title, message, cancelLabel, confirmLabel }))) return;

  if (learner !== null && unsent > 0) {
    const choice = await choose({
      title: t('accountCard.alerts.signOut.waitTitle'),
      message: t('accountCard.alerts.signOut.waitMessage', { count: unsent }),
      cancelLabel: t('accountCard.alerts.signOut.now'),
      confirmLabel: t('accountCard.alerts.signOut.wait'),
    });
    if (choice === null) return;
    if (choice === 'confirm') {
      const wait = await waitForUnsent(learner, unsent);
      if (wait.ended === 'cancelled') return;
      const anyway =
        wait.ended === 'signOutNow' ||
        wait.left === 0 ||
        (await ask({ title, message: t('accountCard.alerts.signOut.notSent', { count: wait.left }), cancelLabel, confirmLabel }));
      if (!anyway) return;
    }
  }
  // Meanwhile another window may have signed someone else in: that session is not this question's.
  if (signedInLearner() !== learner) return;
  // The device is signed out when `logout` returns to its first wait; telling the provider goes
  // on behind it (its page may take a minute), and must not hold off the next learner's sign-out.
  void logout();
}
