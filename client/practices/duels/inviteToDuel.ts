import type { TFunction } from 'i18next';
import type { ApiClient } from '@/api/core';
import { buildDuelLink, createChallenge, fetchChallengeForSession } from '@/api/practice';
import { shareOrCopyLink } from '@/services';

/** Raised when the service hands back a duel that has already run out: no link is shared. */
export class ExpiredDuelError extends Error {
  readonly error = { errorCode: 'challenge.expired', message: 'This challenge link has expired.' };

  constructor() {
    super('This challenge link has expired.');
    this.name = 'ExpiredDuelError';
  }
}

/**
 * Makes (or reuses) the duel of a finished session and shares or copies its link. A live duel
 * is shared again; an expired one is never reused: the service is asked for a new one, and
 * when it answers the dead token anyway the invitation fails with the expired text.
 */
export async function inviteToDuel(
  client: ApiClient,
  origin: string,
  sessionId: string,
  displayName: string,
  t: TFunction,
): Promise<void> {
  const existing = await fetchChallengeForSession(client, sessionId);
  let token: string;
  if (existing && !existing.isExpired) {
    token = existing.token;
  } else {
    token = await createChallenge(client, sessionId, displayName);
    if (!token || (existing && token === existing.token)) throw new ExpiredDuelError();
  }
  const link = buildDuelLink(origin, token);
  await shareOrCopyLink({
    url: link,
    content: { message: link, url: link },
    copiedTitle: t('practices:share.linkCopiedTitle'),
    copiedMessage: t('practices:share.linkCopied'),
  });
}
