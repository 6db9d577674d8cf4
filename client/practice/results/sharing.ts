import type { TFunction } from 'i18next';
import type { ApiClient } from '@/api/core';
import { createChallenge, createShareLink } from '@/api/practice';
import { isDesktopShell } from '@/desktop';
import { openExternalUrl, shareOrCopyLink, shareStoryImage } from '@/services';

export async function sharePracticeLink(client: ApiClient, sessionId: string, t: TFunction): Promise<void> {
  const url = await createShareLink(client, 'PracticeSession', sessionId);
  await shareOrCopyLink({
    url,
    content: { message: url, url },
    copiedTitle: t('practices:share.linkCopiedTitle'),
    copiedMessage: t('practices:share.linkCopied'),
  });
}

/** In the desktop host the story image opens in the system browser; a browser downloads it. */
export async function sharePracticeStory(client: ApiClient, sessionId: string): Promise<void> {
  const url = await createShareLink(client, 'PracticeSession', sessionId);
  if (isDesktopShell()) await openExternalUrl(`${url}/story.png`);
  else await shareStoryImage(url, sessionId);
}

export function inviteToDuel(client: ApiClient, sessionId: string, displayName: string): Promise<string> {
  return createChallenge(client, sessionId, displayName);
}
