export interface MainWindowEscapeActions {
  hideCapturePanel: () => Promise<boolean>;
  isFullScreen: () => boolean;
  leaveFullScreen: () => void;
  minimize: () => void;
}

/**
 * One Escape in the main window does one thing: put away a visible capture panel, else leave
 * full screen, else minimise the window.
 */
export async function runMainWindowEscape(actions: MainWindowEscapeActions): Promise<void> {
  if (await actions.hideCapturePanel().catch(() => false)) return;
  if (actions.isFullScreen()) actions.leaveFullScreen();
  else actions.minimize();
}

