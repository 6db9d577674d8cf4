/**
 * Escapes a text for a generated page's element content or a double-quoted attribute.
 * The ampersand goes first, so the entities written for the others are not escaped twice.
 */
export function escapeHtml(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}
