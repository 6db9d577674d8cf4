const SYMBOL_BY_TOKEN: Record<string, string> = {
  cmdorctrl: '\u2318',
  cmd: '\u2318',
  command: '\u2318',
  super: '\u2318',
  ctrl: '\u2303',
  control: '\u2303',
  alt: '\u2325',
  option: '\u2325',
  shift: '\u21E7',
};

/** "CmdOrCtrl+Shift+V" → "⌘⇧V". A key token keeps its own blanks, as written. */
export function prettyShortcut(accelerator: string): string {
  return accelerator
    .split('+')
    .map((token) => SYMBOL_BY_TOKEN[token.trim().toLowerCase()] ?? token.toUpperCase())
    .join('');
}
