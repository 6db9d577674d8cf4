// Printable pages are one self-contained HTML text; everything put into them goes through
// these helpers so that learner or service text can never become markup.

const HTML_ESCAPES: Readonly<Record<string, string>> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#39;',
};

/** Escapes text for an HTML text node or a quoted attribute value. */
export function escapeHtml(text: string | number | null | undefined): string {
  return String(text ?? '').replace(/[&<>"']/g, (character) => HTML_ESCAPES[character] ?? character);
}

/**
 * A download file name from a title: every run of characters that are neither letters nor
 * digits becomes "-", lower-cased; `fallback` when that leaves nothing.
 */
export function fileNameFromTitle(title: string, fallback: string): string {
  const slug = title
    .replace(/[^\p{L}\p{N}]+/gu, '-')
    .replace(/^-+|-+$/g, '')
    .toLowerCase();
  return slug === '' ? fallback : slug;
}
