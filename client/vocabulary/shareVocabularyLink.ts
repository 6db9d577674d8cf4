import type { ApiClient } from '@/api/core';
import { createShareLink } from '@/api/shares';
import { isDesktopShell } from '@/desktop';
import { i18n } from '@/i18n';
import { openExternalUrl, shareOrCopyLink } from '@/services/links';
import { shareStoryImage } from '@/services/exportFiles';

/**
 * Makes a public link to one saved word, hands it to the learner (share sheet or clipboard) and
 * then offers the word's story image. A failed request is raised; a failed image is ignored.
 */
export async function shareVocabularyLink(client: ApiClient, userVocabularyId: string, word: string): Promise<void> {
  const { url: link } = await createShareLink(client, 'Vocabulary', userVocabularyId);
  const t = i18n.getFixedT(null, 'vocabulary');
  await shareOrCopyLink({
    url: link,
    content: { message: link, url: link },
    copiedTitle: t('card.linkCopiedTitle'),
    copiedMessage: t('card.linkCopied', { word }),
  });
  try {
    if (isDesktopShell()) await openExternalUrl(`${link}/story.png`);
    else await shareStoryImage(link, userVocabularyId);
  } catch {
    // The link is already with the learner; the picture is a bonus.
  }
}
