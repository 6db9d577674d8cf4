// What follows an account's deletion on this device: every window signs out at once, and the
// work the learner left queued here is dropped, as it can reach no account any more.
import { logout } from '@/api/auth';
import { dropQueuedWork } from '@/api/queues';

export async function signOutDeletedAccount(learner: string | undefined): Promise<void> {
  const signedOut = logout();
  if (learner !== undefined) {
    await dropQueuedWork(learner).catch((error: unknown) => console.warn('[account] queued work of the deleted account not dropped', error));
  }
  await signedOut;
}
