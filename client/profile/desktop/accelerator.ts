// Turns a key press into the accelerator text the host registers ("Ctrl+Shift+K").

export interface ShortcutKeyPress {
  key: string;
  metaKey: boolean;
  ctrlKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

export type ShortcutPlatform = 'mac' | 'other';

export type RecorderStep = { kind: 'cancel' } | { kind: 'ignore' } | { kind: 'record'; accelerator: string };

const MODIFIER_KEYS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'OS', 'Super', 'Hyper']);

export function detectShortcutPlatform(): ShortcutPlatform {
  if (typeof navigator === 'undefined') return 'other';
  return /mac/i.test(navigator.platform || navigator.userAgent) ? 'mac' : 'other';
}

/**
 * What a key press means while recording. On macOS, Meta is Command and is written as
 * "CmdOrCtrl" (Control is then left out); elsewhere Meta is the Super key and is written as
 * "Super", beside Control when both are held, so the host registers the keys pressed.
 */
export function interpretShortcutKey(press: ShortcutKeyPress, platform: ShortcutPlatform): RecorderStep {
  if (press.key === 'Escape') return { kind: 'cancel' };
  if (MODIFIER_KEYS.has(press.key)) return { kind: 'ignore' };
  if (!press.metaKey && !press.ctrlKey && !press.altKey) return { kind: 'ignore' };
  const tokens: string[] = [];
  if (press.metaKey) tokens.push(platform === 'mac' ? 'CmdOrCtrl' : 'Super');
  if (press.ctrlKey && (platform !== 'mac' || !press.metaKey)) tokens.push('Ctrl');
  if (press.altKey) tokens.push('Alt');
  if (press.shiftKey) tokens.push('Shift');
  tokens.push(Array.from(press.key).length === 1 ? press.key.toUpperCase() : press.key);
  return { kind: 'record', accelerator: tokens.join('+') };
}
