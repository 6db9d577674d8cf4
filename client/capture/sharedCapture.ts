/** A text shared from another application, with the web address it came from when it had one. */
export interface SharedCapture {
  text: string;
  sourceUrl?: string;
}

const WEB_ADDRESS = /https?:\/\/\S+/giu;
const QUOTE_PAIRS: ReadonlyArray<readonly [string, string]> = [
  ['"', '"'],
  ['“', '”'],
  ['‘', '’'],
  ["'", "'"],
];

/** Drops one pair of matching quotes around the whole text. */
export function unquote(text: string): string {
  if (text.length <= 1) return text;
  for (const [open, close] of QUOTE_PAIRS) {
    if (text.startsWith(open) && text.endsWith(close)) return text.slice(1, -1).trim();
  }
  return text;
}

/**
 * Splits a shared text into the words to look up and the address they came from: the
 * addresses are taken out of the text and the last one is kept as the source.
 */
export function parseSharedCapture(raw: string): SharedCapture {
  const trimmed = raw.trim();
  const addresses = trimmed.match(WEB_ADDRESS);
  const lastAddress = addresses?.[addresses.length - 1];
  if (!lastAddress) return { text: unquote(trimmed) };
  const rest = unquote(trimmed.replace(WEB_ADDRESS, ' ').replace(/\s+/gu, ' ').trim());
  if (!rest) return { text: trimmed };
  return { text: rest, sourceUrl: lastAddress };
}
