import { currentHostWebviewWindow, getDesktopHost } from './hostBridge';

export const MAIN_WINDOW_LABEL = 'main';
export const CAPTURE_WINDOW_LABEL = 'capture';

/** The page runs inside the desktop host (either window). */
export function isDesktopShell(): boolean {
  return getDesktopHost() !== null;
}

/** The page is the host's floating capture panel. */
export function isCapturePanelWindow(): boolean {
  return isDesktopShell() && currentHostWebviewWindow()?.label === CAPTURE_WINDOW_LABEL;
}

export function isLinuxShell(): boolean {
  if (!isDesktopShell() || typeof navigator === 'undefined') return false;
  const agent = navigator.userAgent.toLowerCase();
  return agent.includes('linux') && !agent.includes('android');
}

export type WindowKind = 'capture-panel' | 'desktop-main' | 'browser';

export function detectWindowKind(): WindowKind {
  if (isCapturePanelWindow()) return 'capture-panel';
  return isDesktopShell() ? 'desktop-main' : 'browser';
}
