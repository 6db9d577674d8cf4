// Turns a key press into the accelerator text the host registers ("Ctrl+Shift+K").

import type { ShortcutPlatform } from '@/desktop';

export interface ShortcutKeyPress {
  key: string;
  /** The key's place on the keyboard (`KeyboardEvent.code`, e.g. "KeyA"). */
  code?: string;
  metaKey: boolean;
  ctrlKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  /** The Super key is down, as its own key press told (see `isSuperKey`). */
  superHeld?: boolean;
  /** The Latin letter on this key in the keyboard map's first group with one, as the host told. */
  latinLetter?: string;
}

export type RecorderStep = { kind: 'cancel' } | { kind: 'ignore' } | { kind: 'unrecordable' } | { kind: 'record'; accelerator: string };

const MODIFIER_KEYS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'OS', 'Super', 'Hyper']);
const SUPER_KEYS = new Set(['Meta', 'OS', 'Super']);
// Key values that name no key at all: a dead key (an accent waiting for its letter), a key
// the keyboard map has no name for, Compose, and a key an input method took.
const NAMELESS_KEYS = new Set(['Dead', 'Unidentified', 'Compose', 'Process']);
const SUPER_CODES = new Set(['MetaLeft', 'MetaRight', 'OSLeft', 'OSRight']);

/**
 * Whether a key event is the Super (Windows) key itself. The desktop host's web view names
 * it a key of its own and leaves the Meta flag off the keys pressed with it, so the recorder
 * follows the Super key's own presses and releases.
 */
export function isSuperKey(event: { key: string; code: string }): boolean {
  return SUPER_KEYS.has(event.key) || SUPER_CODES.has(event.code);
}

const LATIN_LETTER = /^\p{Script=Latin}$/u;
const ANY_LETTER = /^\p{L}$/u;
const LETTER_PLACE = /^Key([A-Z])$/;

/** A letter of another script than Latin ("ф"): it names no key the host can register. */
export function isOtherScriptLetter(key: string): boolean {
  return Array.from(key).length === 1 && ANY_LETTER.test(key) && !LATIN_LETTER.test(key);
}

/**
 * The key token to record. A letter of another script is taken by its key instead: the
 * Latin letter the host's keyboard map has on that key (`latinLetter`, from its first group
 * with one), or, when nobody told, the letter a US keyboard has at that place.
 */
function keyToken(press: ShortcutKeyPress): string {
  const { key } = press;
  if (Array.from(key).length !== 1) return key;
  if (isOtherScriptLetter(key)) {
    if (press.latinLetter) return press.latinLetter;
    const place = LETTER_PLACE.exec(press.code ?? '');
    if (place?.[1]) return place[1];
  }
  return key.toUpperCase();
}

/**
 * The combination for a letter of another script once the host told which Latin letter its
 * keyboard map has on that key (null: none in any group, so the key is taken by its standard
 * place, where the host finds it on any map). Null when that names no key either: a letter
 * where a US keyboard has a sign ("ж" on ";") is nothing the host can register.
 */
export function acceleratorAtKey(press: ShortcutKeyPress, latinLetter: string | null, platform: ShortcutPlatform): string | null {
  const resolved = latinLetter === null ? press : { ...press, latinLetter };
  const step = interpretShortcutKey(resolved, platform);
  return step.kind === 'record' && !isOtherScriptLetter(keyToken(resolved)) ? step.accelerator : null;
}

/**
 * What a key press means while recording. On macOS, Meta is Command and is written as
 * "CmdOrCtrl" (Control is then left out); elsewhere Meta is the Super key and is written as
 * "Super", beside Control when both are held, so the host registers the keys pressed.
 */
export function interpretShortcutKey(press: ShortcutKeyPress, platform: ShortcutPlatform): RecorderStep {
  if (press.key === 'Escape') return { kind: 'cancel' };
  if (MODIFIER_KEYS.has(press.key)) return { kind: 'ignore' };
  const meta = press.metaKey || press.superHeld === true;
  if (!meta && !press.ctrlKey && !press.altKey) return { kind: 'ignore' };
  if (NAMELESS_KEYS.has(press.key)) return { kind: 'unrecordable' };
  const tokens: string[] = [];
  if (meta) tokens.push(platform === 'mac' ? 'CmdOrCtrl' : 'Super');
  if (press.ctrlKey && (platform !== 'mac' || !meta)) tokens.push('Ctrl');
  if (press.altKey) tokens.push('Alt');
  if (press.shiftKey) tokens.push('Shift');
  tokens.push(keyToken(press));
  return { kind: 'record', accelerator: tokens.join('+') };
}
