// Pairing codes as the learner types them or a scanner reads them.

const MIN_CODE_SYMBOLS = 6;

/** A typed code is complete once it holds six letters or digits; separators do not count. */
export function isPairingCodeComplete(text: string): boolean {
  return (text.match(/[\p{L}\p{N}]/gu)?.length ?? 0) >= MIN_CODE_SYMBOLS;
}

/** The link forms an extension's QR code may hold, tried in this order. */
export const PAIRING_LINK_PATTERNS: readonly RegExp[] = [
  /^quillo:\/\/pair\/([A-Za-z0-9_-]+)$/,
  /^https?:\/\/[^\s?#]*\/pair\/([A-Za-z0-9_-]+)\/?$/,
];

/** The code of the first link form that matches the trimmed text, or null. */
export function parsePairingLink(text: string): string | null {
  const trimmed = text.trim();
  for (const pattern of PAIRING_LINK_PATTERNS) {
    const code = pattern.exec(trimmed)?.[1];
    if (code) return code;
  }
  return null;
}

const BROWSER_ICONS: ReadonlyArray<readonly [string, string]> = [
  ['safari', 'safari'],
  ['edge', 'edge'],
  ['firefox', 'firefox-browser'],
  ['chrome', 'chrome'],
];

/** The icon of a connected browser, from its label; Safari is tested first. */
export function captureKeyIcon(label: string): string {
  const lower = label.toLowerCase();
  return BROWSER_ICONS.find(([name]) => lower.includes(name))?.[1] ?? 'window-maximize';
}
