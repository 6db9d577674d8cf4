export { DesktopWindowChrome, DESKTOP_CHROME_CLEARANCE } from './DesktopWindowChrome';
export { DesktopContextMenu } from './DesktopContextMenu';
export { useDesktopTrayMenu, trayLabelsFor, QUIT_ONBOARDING_EVENT } from './useDesktopTrayMenu';
export { consumeEscape, isEscapeConsumed, isEscapeKey } from './escape';
export { clampMenuPosition } from './menuPosition';
export { runMainWindowEscape, type MainWindowEscapeActions } from './windowEscape';
