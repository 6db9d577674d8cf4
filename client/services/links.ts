import { isDesktopShell, openInSystemBrowser } from '../desktop';
import { IS_WINDOWS_DESKTOP } from '../design';
import { i18n } from '../i18n';
import { copyText } from './clipboard';
import { notifyAction } from './dialogs';
import { plainText } from './plainText';
import { isWebAddress } from './webAddress';

export interface ShareContent {
  message: string;
  url?: string;
}

export interface ShareOrCopyLinkOptions {
  url: string;
  content: ShareContent;
  copiedTitle: string;
  copiedMessage: string;
}

/** Shares the URL alone when the message is nothing but the URL, the message alone when it holds it. */
export function normaliseShareContent(content: ShareContent): ShareData {
  if (content.url && content.message.trim() === content.url) return { url: content.url };
  if (content.url && content.message.includes(content.url)) return { text: content.message };
  return content.url ? { text: content.message, url: content.url } : { text: content.message };
}

async function tryShare(content: ShareContent): Promise<boolean> {
  // The desktop host has no share sheet; Windows browsers offer one that loses the text.
  if (IS_WINDOWS_DESKTOP || isDesktopShell()) return false;
  if (typeof navigator === 'undefined' || typeof navigator.share !== 'function') return false;
  try {
    await navigator.share(normaliseShareContent(content));
    return true;
  } catch {
    return false;
  }
}

/** Shares a link where a share sheet exists; otherwise copies it and says so (or shows it to copy by hand). */
export async function shareOrCopyLink(options: ShareOrCopyLinkOptions): Promise<void> {
  if (await tryShare(options.content)) return;
  if (await copyText(options.url)) {
    notifyAction({ title: options.copiedTitle, message: options.copiedMessage });
    return;
  }
  // The clipboard refused: the notice must not say "copied"; it shows the link to copy by hand.
  notifyAction({ title: i18n.t('common:linkNotCopied.title'), message: `${i18n.t('common:linkNotCopied.message')}\n\n${options.url}` });
}

/**
 * Opens a web address outside the application: the system browser in the desktop host, a new
 * tab in a browser. Anything but http(s) is ignored, so a crafted address can never reach
 * the system's other URL handlers.
 */
export async function openExternalUrl(address: string): Promise<void> {
  const trimmed = address.trim();
  if (!isWebAddress(trimmed)) return;
  if (isDesktopShell() && (await openInSystemBrowser(trimmed))) return;
  try {
    window.open(trimmed, '_blank', 'noopener,noreferrer');
  } catch {
    // Nothing more to try: the learner can still copy the address.
  }
}

const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

/**
 * A value from data (an id) as one segment of a route path: percent-encoded, so a "/", "?",
 * "#" or "%" in it can never reach another route or add to the query. Never throws: half of
 * a surrogate pair, which the encoder refuses, stands as U+FFFD.
 */
export function routeSegment(value: unknown): string {
  return encodeURIComponent(plainText(value).replace(LONE_SURROGATE, '\uFFFD'));
}

export interface WordRouteIds {
  vocabularyId?: string | null;
  attachmentId?: string | null;
}

/** The route that shows a word: the vocabulary tab's side panel on a wide layout, the detail screen otherwise. */
export function buildWordRoute(isTablet: boolean, { vocabularyId, attachmentId }: WordRouteIds): string {
  if (isTablet) {
    return vocabularyId
      ? `/(protected)/vocabularys?vocabularyId=${routeSegment(vocabularyId)}`
      : `/(protected)/vocabularys?wordId=${routeSegment(attachmentId)}`;
  }
  return vocabularyId ? `/vocabulary/${routeSegment(vocabularyId)}?by=vocabulary` : `/vocabulary/${routeSegment(attachmentId)}`;
}
