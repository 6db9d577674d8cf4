// Names for files built from titles. A name too long for the file system is cut by the system
// or the save dialog at its end, and the extension goes first; here the title is cut instead.
import { plainText } from './plainText';

/**
 * The longest name kept whole on every file system a learner saves to: 255 bytes on most, but
 * 143 in an encrypted home folder (eCryptfs); UTF-8 bytes, which never exceed UTF-16 units.
 */
export const MAX_FILE_NAME_BYTES = 143;

const encoder = new TextEncoder();
const byteLength = (text: string) => encoder.encode(text).length;

/** `stem` + `ending` within the limit: the stem is cut between whole characters, the ending kept. */
export function boundedFileName(stem: string, ending: string): string {
  const room = MAX_FILE_NAME_BYTES - byteLength(ending);
  if (byteLength(stem) <= room) return stem + ending;
  let kept = '';
  let used = 0;
  for (const { segment } of new Intl.Segmenter(undefined, { granularity: 'grapheme' }).segment(stem)) {
    used += byteLength(segment);
    if (used > room) break;
    kept += segment;
  }
  return kept + ending;
}

/**
 * A download file name from a title: every run of characters that are neither letters nor
 * digits becomes "-", lower-cased; `fallback` when that leaves nothing. Any value is read as
 * its text.
 */
export function fileNameFromTitle(title: unknown, fallback: string): string {
  const slug = plainText(title)
    .replace(/[^\p{L}\p{N}]+/gu, '-')
    .replace(/^-+|-+$/g, '')
    .toLowerCase();
  return slug === '' ? fallback : slug;
}
