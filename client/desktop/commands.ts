// Wrappers over the host commands. Each answers a neutral value without a host or when
// the host fails, so screens call them unconditionally; only the export save reports
// the host's failure, because the export sheet must tell the learner the file is missing.
import { hasHostInvoke, invokeHost } from './hostBridge';
import { isCapturePanelWindow } from './detection';

export interface CapturePayload {
  text: string;
  sourceUrl: string | null;
  /** The host handed over only the beginning of a longer clipboard text. */
  shortened: boolean;
  /** The clipboard held no text the host could read; `text` is empty then. */
  unreadable: boolean;
  /** The host's number for this capture, which the panel reports back once it has painted it. */
  serial?: number;
}

export interface TrayLabels {
  open: string;
  capture: string;
  quit: string;
  empty: string;
  quitOnboarding: string;
  showQuitOnboarding: boolean;
}

async function answerOrNull(command: string, args?: Record<string, unknown>): Promise<{ value: unknown } | null> {
  if (!hasHostInvoke()) return null;
  try {
    return { value: await invokeHost(command, args) };
  } catch {
    return null;
  }
}

async function succeeded(command: string, args?: Record<string, unknown>): Promise<boolean> {
  return (await answerOrNull(command, args)) !== null;
}

function fireAndForget(command: string, args: Record<string, unknown>): void {
  if (!hasHostInvoke()) return;
  invokeHost(command, args).catch(() => undefined);
}

export function resizeCapturePanel(height: number): void {
  if (!isCapturePanelWindow() || !Number.isFinite(height)) return;
  fireAndForget('resize_capture_panel', { height: Math.ceil(height) });
}

export async function getCaptureShortcut(): Promise<string | null> {
  const answer = await answerOrNull('get_capture_shortcut');
  return typeof answer?.value === 'string' && answer.value !== '' ? answer.value : null;
}

export function setCaptureShortcut(accelerator: string): Promise<boolean> {
  return succeeded('set_capture_shortcut', { shortcut: accelerator });
}

export async function suspendCaptureShortcut(): Promise<void> {
  await answerOrNull('suspend_capture_shortcut');
}

export async function resumeCaptureShortcut(): Promise<void> {
  await answerOrNull('resume_capture_shortcut');
}

/**
 * What the keyboard map has on a key: a letter A to Z, no Latin letter in any group, or
 * nothing known (no host, a failure, an answer that is neither).
 */
export type KeyLetterAnswer = { kind: 'letter'; letter: string } | { kind: 'none' } | { kind: 'unknown' };

/** The letter A to Z on the key at `code` (its place, "KeyY") in the first group of the keyboard map that has one. */
export async function latinLetterAtKey(code: string): Promise<KeyLetterAnswer> {
  const answer = await answerOrNull('latin_letter_at_key', { code });
  if (answer === null) return { kind: 'unknown' };
  if (answer.value === null) return { kind: 'none' };
  return typeof answer.value === 'string' && /^[A-Z]$/.test(answer.value) ? { kind: 'letter', letter: answer.value } : { kind: 'unknown' };
}

export async function supportsGlobalShortcut(): Promise<boolean> {
  const answer = await answerOrNull('supports_global_shortcut');
  return answer?.value !== false;
}

export async function isAutostartEnabled(): Promise<boolean> {
  return (await answerOrNull('is_autostart_enabled'))?.value === true;
}

export function setAutostartEnabled(on: boolean): Promise<boolean> {
  return succeeded('set_autostart_enabled', { enabled: on });
}

export async function hideCapturePanelWindow(): Promise<boolean> {
  return (await answerOrNull('hide_capture_panel'))?.value === true;
}

export async function focusMainWindow(): Promise<void> {
  await answerOrNull('focus_main_window');
}

export function setDesktopAppIcon(mark: string): Promise<boolean> {
  return succeeded('set_app_icon', { mark });
}

export function setTrayMenu(labels: TrayLabels): Promise<boolean> {
  return succeeded('set_tray_menu', { labels });
}

/** True when written, false when cancelled or outside the host; rejects with the host's error. */
export async function saveExportFile(suggestedName: string, contents: string): Promise<boolean> {
  if (!hasHostInvoke()) return false;
  return (await invokeHost('save_export_file', { suggestedName, contents })) === true;
}

export function setPanelVibrancy(enabled: boolean, dark: boolean): void {
  fireAndForget('set_panel_vibrancy', { enabled, dark });
}

export async function takePendingCapture(): Promise<CapturePayload | null> {
  if (!isCapturePanelWindow()) return null;
  const answer = await answerOrNull('take_pending_capture');
  return toCapturePayload(answer?.value);
}

/** A capture's number as the host gives it: a whole number above zero, else none. */
export function toCaptureSerial(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isSafeInteger(value) && value > 0 ? value : undefined;
}

/** A capture worth showing: an object whose text is not blank, or the host's word that the clipboard was unreadable. */
export function toCapturePayload(value: unknown): CapturePayload | null {
  if (!value || typeof value !== 'object') return null;
  const { text, sourceUrl, shortened, unreadable, serial } = value as Record<string, unknown>;
  const numbered = toCaptureSerial(serial);
  if (unreadable === true) return { text: '', sourceUrl: null, shortened: false, unreadable: true, serial: numbered };
  if (typeof text !== 'string' || text.trim() === '') return null;
  return {
    text,
    sourceUrl: typeof sourceUrl === 'string' ? sourceUrl : null,
    shortened: shortened === true,
    unreadable: false,
    serial: numbered,
  };
}

/**
 * Tells the host that the capture panel has painted the capture numbered `serial`: until then
 * the host keeps its own waiting panel over this page, which would otherwise be an empty window.
 */
export function reportCapturePanelPainted(serial: number): void {
  if (!isCapturePanelWindow()) return;
  fireAndForget('capture_panel_painted', { serial });
}
