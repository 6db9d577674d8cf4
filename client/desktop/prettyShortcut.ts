/** "mac": Command is a key of its own and "CmdOrCtrl" means it; elsewhere "CmdOrCtrl" is Control. */
export type ShortcutPlatform = 'mac' | 'other';

export function detectShortcutPlatform(): ShortcutPlatform {
  if (typeof navigator === 'undefined') return 'other';
  return /mac/i.test(navigator.platform || navigator.userAgent) ? 'mac' : 'other';
}

const SYMBOL_BY_TOKEN: Record<string, string> = {
  cmd: '\u2318',
  command: '\u2318',
  super: '\u2318',
  ctrl: '\u2303',
  control: '\u2303',
  alt: '\u2325',
  option: '\u2325',
  shift: '\u21E7',
};

function symbolOf(token: string, platform: ShortcutPlatform): string | undefined {
  if (token === 'cmdorctrl') return platform === 'mac' ? '\u2318' : '\u2303';
  return SYMBOL_BY_TOKEN[token];
}

/**
 * "CmdOrCtrl+Shift+V" → "⌃⇧V" ("⌘⇧V" on macOS, where CmdOrCtrl is Command). A key token
 * keeps its own blanks, as written.
 */
export function prettyShortcut(accelerator: string, platform: ShortcutPlatform = detectShortcutPlatform()): string {
  return accelerator
    .split('+')
    .map((token) => symbolOf(token.trim().toLowerCase(), platform) ?? token.toUpperCase())
    .join('');
}
