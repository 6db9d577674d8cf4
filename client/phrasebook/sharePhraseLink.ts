import type { ApiClient } from '@/api/core';
import { createShareLink } from '@/api/shares';
import { i18n } from '@/i18n';
import { shareOrCopyLink } from '@/services';

/** Shares a public link to a saved phrase (or copies it); a service error is raised. */
export async function sharePhraseLink(client: ApiClient, phraseId: string): Promise<void> {
  const { url } = await createShareLink(client, 'Phrase', phraseId);
  await shareOrCopyLink({
    url,
    content: { message: url, url },
    copiedTitle: i18n.t('card.linkCopiedTitle', { ns: 'vocabulary' }),
    copiedMessage: i18n.t('card.linkCopied', { ns: 'vocabulary' }),
  });
}
